/*
 * Tests the timed box sequence that KivaAmime1.Anime1 starts. The call sets flag 124, plays sound
 * 29 and shows stage 92 at once; the boxes then vanish at 2, 4 and 6 seconds, and stage 91 follows
 * at 7. Flag 124 also blocks a later start, whether the sequence or Item5use3brel set it. Time
 * passes only through Frames, at 0.25 s a frame.
 */
#include <gtest/gtest.h>

#include "tests/items/room_rules_fixture.h"

namespace tobira::testing {
namespace {

class BoxSequence : public RoomRules {
 protected:
  void SetUp() override {
    RoomRules::SetUp();
    Frames(1);
    Call("Moves.STAGE086");
    TakeSounds();
  }
  std::vector<bool> Boxes() {
    return {Any("Box1").active_self(), Any("Box2").active_self(), Any("Box3").active_self()};
  }
};

TEST_F(BoxSequence, RunsItsTimeLineOnce) {
  Call("KivaAmime1.Anime1");
  EXPECT_TRUE(Flags().flags[124]);
  EXPECT_EQ(TakeSounds(), (std::vector<int>{29}));
  EXPECT_EQ(RoomX(), StageX(92));

  // Frames of 0.25 s: each row is the state after the frame that ends at `t` seconds.
  struct Tick {
    double t;
    std::vector<bool> boxes;
    int stage;
  } timeline[] = {
      {1.75, {true, true, true}, 92},    {2.0, {false, true, true}, 92},   {3.75, {false, true, true}, 92},
      {4.0, {false, false, true}, 92},   {5.75, {false, false, true}, 92}, {6.0, {false, false, false}, 92},
      {6.75, {false, false, false}, 92}, {7.0, {false, false, false}, 91},
  };
  double t = 0;
  for (const Tick& tick : timeline) {
    // Runs only the frames still missing since the last row: seven for 1.75 s, then one more for
    // 2.0 s.
    while (t < tick.t - 1e-9) {
      Frames(1);
      t += 0.25;
    }
    EXPECT_EQ(Boxes(), tick.boxes) << "at " << tick.t << " s";
    EXPECT_EQ(RoomX(), StageX(tick.stage)) << "at " << tick.t << " s";
  }
  EXPECT_TRUE(TakeSounds().empty());

  Call("Moves.STAGE086");
  Call("KivaAmime1.Anime1");  // played already
  // 40 frames are 10 s, longer than the whole sequence, so a second run would have shown itself.
  Frames(40);
  EXPECT_TRUE(TakeSounds().empty());
  EXPECT_EQ(RoomX(), StageX(86));
}

TEST_F(BoxSequence, DoesNotRunOnceTheBoxWasOpenedWithItem5) {
  SetFlags({5, 15, 85});
  Call("Moves.Item5use3brel");
  TakeSounds();
  Call("Moves.STAGE086");
  Call("KivaAmime1.Anime1");
  Frames(40);
  EXPECT_TRUE(TakeSounds().empty());
  EXPECT_EQ(RoomX(), StageX(86));
  EXPECT_EQ(Boxes(), (std::vector<bool>{true, true, true}));
}

TEST_F(BoxSequence, TheViewReturnsAt7SecondsWhereverThePlayerWent) {
  Call("KivaAmime1.Anime1");
  Frames(4);
  Call("Moves.STAGE010");
  // With the 4 frames before, this makes 28, which is exactly 7 s.
  Frames(24);
  EXPECT_EQ(RoomX(), StageX(91));
}

// A step that survived the reload would hide Box2 or move the view in the new scene, or log a
// reference to a destroyed object.
TEST_F(BoxSequence, PendingStepsAreDroppedWhenTheSceneIsLeft) {
  Call("KivaAmime1.Anime1");
  Frames(9);  // Box1 gone at 2 s
  Load(RoomRulesScene());
  Frames(40);
  EXPECT_EQ(Boxes(), (std::vector<bool>{true, true, true}));
  EXPECT_EQ(RoomX(), 0.0F);  // the new scene's strip never moved
  EXPECT_FALSE(Logged("a rule used an object reference that is empty or destroyed"));
}

TEST_F(BoxSequence, ItsStageOperationsOnlyMoveTheStrip) {
  Call("KivaAmime1.STAGE092");
  EXPECT_EQ(RoomX(), StageX(92));
  Call("KivaAmime1.STAGE091");
  EXPECT_EQ(RoomX(), StageX(91));
  EXPECT_TRUE(TakeSounds().empty());
  EXPECT_FALSE(Flags().flags[124]);
}

}  // namespace
}  // namespace tobira::testing
