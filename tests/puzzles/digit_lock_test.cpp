/*
 * Tests the digit locks, whose wheels are turned by PushBotton operations and tried with
 * AnswerButton. A lock with the right code, and its flag if it needs one, plays sound 4 and moves
 * the room strip to its stage; otherwise it plays sound 5 and the view stays. Wheel positions last
 * from one call to the next until the scene is loaded again, so the tests count pushes from the
 * last known position. The kivabox dial has a wheel but no answer, and the last tests load scenes
 * with shortened lists to check what is logged.
 */
#include <gtest/gtest.h>

#include <numeric>

#include "puzzles/digit_lock.h"
#include "tests/items/room_rules_fixture.h"

namespace tobira::testing {
namespace {

// For example, lock 1 opens on 4 3 8 5 with flag 109 set, and then shows stage 16.
struct LockCase {
  int lock;  // 1..5: the wheel objects are L<lock>W<wheel>
  const char* type;
  // One symbol per wheel, wheel 1 first; its length is also the number of wheels.
  std::vector<int> code;
  int flag;  // the flag its answer needs, or kNoFlag
  int stage;
};

// The tests index this table from 0, so kLocks[1] is lock 2.
const LockCase kLocks[] = {
    {1, "Kivabox1Answer", {4, 3, 8, 5}, 109, 16},  {2, "Kivabox2Answer", {9, 5, 7}, kNoFlag, 50},
    {3, "Kivabox3Answer", {2, 5, 7, 4}, 114, 54},  {4, "Kivabox4Answer", {8, 2, 3}, 83, 70},
    {5, "Kivabox5Answer", {7, 3, 4}, kNoFlag, 84},
};

class Locks : public RoomRules {
 protected:
  void SetUp() override {
    RoomRules::SetUp();
    Frames(1);  // scene start: every wheel at 0
  }
  // Pushes are relative: each turns a wheel on by one, so the wheels end on `symbols` only if they
  // stood at 0. For {9, 5, 7} that is 9, 5 and 7 pushes, 21 in all.
  void Dial(const LockCase& c, const std::vector<int>& symbols) {
    for (std::size_t w = 0; w < symbols.size(); ++w)
      for (int i = 0; i < symbols[w]; ++i) Call(std::string(c.type) + ".PushBotton" + std::to_string(w + 1));
  }
  // Sounds still waiting from dialling are dropped here, so the caller's next TakeSounds gives the
  // answer's sound alone. Starting from stage 100, which no lock leads to, makes an opening
  // visible.
  void Answer(const LockCase& c) {
    Call("Moves.STAGE100");
    TakeSounds();
    Call(std::string(c.type) + ".AnswerButton");
  }
};

// Takes each lock through its refusals before the opening: wheels at 0, a wrong last symbol with
// the flag set, then the right code with the flag clear. Each refusal thus has one cause, apart
// from the first.
TEST_F(Locks, EachLockOpensOnlyOnItsCodeAndItsFlag) {
  for (const LockCase& c : kLocks) {
    SCOPED_TRACE(c.type);
    SetFlags({});
    Answer(c);  // all wheels at 0
    EXPECT_EQ(TakeSounds(), (std::vector<int>{5}));

    std::vector<int> wrong = c.code;
    // The remainder by 8 keeps the wrong symbol valid on wheels of eight and of ten. Lock 2's
    // final 7 becomes 0, lock 1's 5 becomes 6.
    wrong.back() = (wrong.back() + 1) % 8;
    Dial(c, wrong);
    // One sound 3 for each push: lock 1 dialled to 4 3 8 6 gives 21 of them.
    EXPECT_EQ(TakeSounds(),
              std::vector<int>(static_cast<std::size_t>(std::accumulate(wrong.begin(), wrong.end(), 0)), 3));
    if (c.flag != kNoFlag) Flags().flags[static_cast<std::size_t>(c.flag)] = true;
    Answer(c);
    EXPECT_EQ(TakeSounds(), (std::vector<int>{5}));
    EXPECT_EQ(RoomX(), StageX(100));

    // Turn the last wheel on round to the code: eight steps on eight symbols, ten on ten.
    const int symbols = c.lock == 3 ? 8 : 10;
    const int last = static_cast<int>(c.code.size());
    // A wheel only turns forward, so going back means going round. Lock 1 goes from 6 to 5 in (5 -
    // 6 + 10) % 10 = 9 pushes, lock 3 from 5 to 4 in 7.
    for (int i = 0; i < (c.code.back() - wrong.back() + symbols) % symbols; ++i)
      Call(std::string(c.type) + ".PushBotton" + std::to_string(last));
    if (c.flag != kNoFlag) {
      Flags().flags[static_cast<std::size_t>(c.flag)] = false;
      Answer(c);
      EXPECT_EQ(TakeSounds(), (std::vector<int>{5})) << "right code, flag clear";
      EXPECT_EQ(RoomX(), StageX(100));
      Flags().flags[static_cast<std::size_t>(c.flag)] = true;
    }
    const auto flags_before = SetFlagList();
    Answer(c);
    EXPECT_EQ(TakeSounds(), (std::vector<int>{4}));
    EXPECT_EQ(Obj("PanelRooms").local_position(), (host::Vec3{StageX(c.stage), 0, 0}));
    EXPECT_EQ(SetFlagList(), flags_before);  // opening writes no flag
    Answer(c);                               // stays ready to open again
    EXPECT_EQ(TakeSounds(), (std::vector<int>{4}));
    // Neither refusing nor opening may reset the wheels, so the pictures must still show the code.
    for (std::size_t w = 0; w < c.code.size(); ++w) {
      EXPECT_EQ(Any("L" + std::to_string(c.lock) + "W" + std::to_string(w + 1)).image->picture,
                "sym/" + std::to_string(c.lock) + "_" + std::to_string(c.code[w]) + ".svg");
    }
  }
}

TEST_F(Locks, TheLocksOnlyNeedTheirFlagNotOthers) {
  // Locks 2 and 5 open on the code alone, whatever the flags.
  SetFlags({83, 109, 114});
  Dial(kLocks[1], kLocks[1].code);
  Answer(kLocks[1]);
  EXPECT_EQ(RoomX(), StageX(50));
}

TEST_F(Locks, AWheelRunsRoundItsSymbolsAndBackToZero) {
  struct Wheel {
    const char* op;
    const char* object;
    int symbols;
    int sound;
  } wheels[] = {{"Kivabox1Answer.PushBotton1", "L1W1", 10, 3},
                {"Kivabox3Answer.PushBotton4", "L3W4", 8, 3},
                {"kivabox.PushBotton1", "L6W1", 8, 7}};
  for (const auto& w : wheels) {
    SCOPED_TRACE(w.op);
    std::vector<std::string> shown;
    // One push more than a full round, to see the wheel go on after 0. Entry i is the picture
    // after push i + 1, so with ten symbols entries 8, 9 and 10 show 9, 0 and 1.
    for (int i = 0; i < w.symbols + 1; ++i) {
      Call(w.op);
      shown.push_back(Any(w.object).image->picture);
    }
    // The second character of the object name is the lock number, so L3W4 gives "sym/3_".
    const std::string prefix = std::string("sym/") + w.object[1] + "_";
    EXPECT_EQ(shown[static_cast<std::size_t>(w.symbols - 2)], prefix + std::to_string(w.symbols - 1) + ".svg");
    EXPECT_EQ(shown[static_cast<std::size_t>(w.symbols - 1)], prefix + "0.svg");  // after the last symbol, 0
    EXPECT_EQ(shown[static_cast<std::size_t>(w.symbols)], prefix + "1.svg");
    EXPECT_EQ(TakeSounds(), std::vector<int>(static_cast<std::size_t>(w.symbols + 1), w.sound));
  }
}

TEST_F(Locks, TheDialChangesNothingButItsPicture) {
  const auto flags = SetFlagList();
  const float x = RoomX();
  for (int i = 0; i < 3; ++i) Call("kivabox.PushBotton1");
  EXPECT_EQ(Any("L6W1").image->picture, "sym/6_3.svg");
  EXPECT_EQ(SetFlagList(), flags);
  EXPECT_EQ(RoomX(), x);
  EXPECT_EQ(engine->registry().Find("kivabox")->FindOp("AnswerButton"), nullptr);
}

TEST_F(Locks, ALocksOwnStageOperationMovesTheSameStripAsMoves) {
  for (const LockCase& c : kLocks) {
    Call("Moves.STAGE001");
    Call(std::string(c.type) + "." + StageOpName(c.stage));
    const auto by_lock = Obj("PanelRooms").local_position();
    // Going back to stage 1 in between keeps the second move from passing on the position the
    // first one left.
    Call("Moves.STAGE001");
    Call("Moves." + StageOpName(c.stage));
    EXPECT_EQ(Obj("PanelRooms").local_position(), by_lock) << c.type;
    EXPECT_EQ(by_lock, (host::Vec3{StageX(c.stage), 0, 0}));
  }
  EXPECT_TRUE(TakeSounds().empty());
}

TEST_F(Locks, WheelsStartAtZeroWithEveryVisitToTheScene) {
  // Lock 2 needs no flag, so a refusal after the reload can only come from wheels that are back at
  // 0.
  Dial(kLocks[1], kLocks[1].code);
  Load(RoomRulesScene());
  Frames(1);
  Answer(kLocks[1]);
  EXPECT_EQ(TakeSounds(), (std::vector<int>{5}));
}

TEST_F(Locks, AShortWheelListIsReportedAtSceneStartAndItsTapsTurnNothing) {
  std::string scene = RoomRulesScene();
  const std::string full = "boxButton: [L1W1, L1W2, L1W3, L1W4]";
  // Stops the test if the fixture's scene text has changed; replacing at npos would throw.
  ASSERT_NE(scene.find(full), std::string::npos);
  scene.replace(scene.find(full), full.size(), "boxButton: [L1W1, L1W2, L1W3]");
  Load(scene);
  Frames(1);
  EXPECT_TRUE(Logged("Kivabox1Answer on \"Room\": boxButton gives no object for wheel 4 of 4"));
  Call("Kivabox1Answer.PushBotton4");  // the value still turns; there is no picture to change
  EXPECT_TRUE(Logged("a rule used an object reference that is empty or destroyed"));
}

TEST_F(Locks, AShortSymbolListIsReportedAtSceneStart) {
  std::string scene = RoomRulesScene();
  const std::string full =
      "boxPicture: [sym/6_0.svg, sym/6_1.svg, sym/6_2.svg, sym/6_3.svg, sym/6_4.svg, sym/6_5.svg, sym/6_6.svg, "
      "sym/6_7.svg]";
  ASSERT_NE(scene.find(full), std::string::npos);
  scene.replace(scene.find(full), full.size(), "boxPicture: [sym/6_0.svg]");
  Load(scene);
  Frames(1);
  EXPECT_TRUE(Logged("kivabox on \"Room\": boxPicture lists 1 pictures, the wheels have 8 symbols"));
  Call("kivabox.PushBotton1");  // no picture for symbol 1: the wheel turns, the picture stays
  EXPECT_EQ(Any("L6W1").image->picture, "sym/6_0.svg");
}

}  // namespace
}  // namespace tobira::testing
