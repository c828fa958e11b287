/*
 * Checks what each navigation rule of Moves changes: the shown stage, the close-up strip, the
 * sounds and the flags. One test walks a table of flag combinations, bringing the room to the same
 * start before each call, and the next looks up the table's rule names in the type registry. The
 * last repeats one rule whose locked branch must record nothing.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/items/room_rules_fixture.h"

namespace tobira::testing {
namespace {

// Stages are numbered from 1, so 0 cannot be mistaken for one.
constexpr int kStays = 0;         // the rule leaves the view where it was
// Close-up 0 is a real place on the strip, so the closed state needs another value.
constexpr int kStripClosed = -1;  // the close-up strip stays closed

// Most rows stop after sounds and take the defaults. A row that opens a close-up has to write an
// empty sets first to reach the last field.
struct NavCase {
  const char* rule;
  std::vector<int> flags;      // set before the call; every other flag clear
  int stage;                   // shown afterwards, or kStays
  std::vector<int> sounds;     // in the order played
  std::vector<int> sets = {};  // flags the rule sets
  int closeup = kStripClosed;
};

// Every navigation rule in each combination of the flags it tests.
const NavCase kNavCases[] = {
    {"Idou01kiva", {106}, kStays, {}},
    {"Idou01kiva", {}, kStays, {}, {}, 16},  // close-up ITEM6_2, x = 40000
    {"Idou02kiva", {83}, 7, {}},
    {"Idou02kiva", {}, 6, {}},
    {"Idou03kiva", {84}, 10, {11}},
    {"Idou03kiva", {}, 9, {11}},
    {"Idou04kiva", {86}, 14, {12}},
    {"Idou04kiva", {}, 13, {12}},
    {"Idou05kiva", {91, 89}, 18, {12}},
    {"Idou05kiva", {91}, 17, {12}},
    {"Idou05kiva", {}, 15, {}},
    {"Idou05kiva", {89}, kStays, {}},
    {"Idou06kiva", {85}, kStays, {9}},
    {"Idou06kiva", {}, 20, {9}},
    {"Idou07kiva", {85}, 26, {15}},
    {"Idou07kiva", {}, 25, {15}},
    {"Idou08kiva", {}, 31, {6}, {111}},
    {"Idou08kiva", {111}, 31, {6}},
    {"Idou09brel", {87}, 47, {}},
    {"Idou09brel", {}, 46, {}},
    {"Idou10kiva", {78}, 36, {11}},
    {"Idou10kiva", {}, 35, {11}},
    {"Idou11kiva", {112}, 43, {}},
    {"Idou11kiva", {}, 42, {}},
    {"Idou12kiva", {88}, 51, {22}},
    {"Idou12kiva", {}, 49, {}},
    {"Idou13kiva", {90}, 55, {22}},
    {"Idou13kiva", {}, 53, {}},
    {"Idou14kiva", {118}, 63, {19}, {109}},
    {"Idou14kiva", {}, 62, {24}},
    {"Idou15kiva", {118}, 60, {}},
    {"Idou15kiva", {}, 59, {}},
    {"Idou16kiva", {119, 120}, 65, {4}},
    {"Idou16kiva", {119}, kStays, {5}},
    {"Idou16kiva", {}, kStays, {5}},
    {"Idou16kiva", {120}, kStays, {5}},
    {"Idou17kiva", {79}, 66, {}},
    {"Idou17kiva", {}, 64, {}},
    {"Idou18kiva", {92}, 71, {}},
    {"Idou18kiva", {}, 68, {}},
    {"Idou19kiva", {122, 94}, 78, {}},
    {"Idou19kiva", {122}, 77, {}},
    {"Idou19kiva", {}, 76, {}},
    {"Idou19kiva", {94}, kStays, {}},
    {"Idou20kiva", {115}, 81, {27}},
    {"Idou20kiva", {}, 80, {}},
    {"Idou21kiva", {93}, 85, {}},
    {"Idou21kiva", {}, 82, {}},
    {"Idou22kiva", {124}, 87, {}},
    {"Idou22kiva", {}, 86, {}},
    {"Idou23kiva", {80}, 89, {}},
    {"Idou23kiva", {}, 88, {}},
    {"Idou24kiva", {123}, 91, {}},
    {"Idou24kiva", {}, 90, {}},
    {"Idou25kiva", {108}, 24, {}},
    {"Idou25kiva", {}, 23, {}},
    {"LRbox1brel", {}, 13, {7}},
    {"LRbox1brel", {78}, 13, {7}},
    // Flag 125 is set by no rule; with it (and item 1 not taken) the lever leads to stage 19.
    {"LRbox1brel", {125}, 19, {7, 4}},
    {"LRbox1brel", {125, 78}, 13, {7}},
};

class Navigation : public RoomRules {};

TEST_F(Navigation, EachRuleChoosesItsStageAndSoundByTheFlags) {
  // No row expects stage 100, so a rule that fails to move the view cannot pass for one that did.
  constexpr int kStartStage = 100;
  for (const NavCase& c : kNavCases) {
    SCOPED_TRACE(std::string(c.rule) + " with " + ::testing::PrintToString(c.flags));
    SetFlags(c.flags);
    Call("Moves." + StageOpName(kStartStage));
    Call("ItemWaku.ITEM_CLOSE");
    // Closing the strip can play a sound of its own, so the sounds so far are dropped before the
    // rule runs.
    TakeSounds();

    Call(std::string("Moves.") + c.rule);

    EXPECT_EQ(Obj("PanelRooms").local_position(),
              (host::Vec3{StageX(c.stage == kStays ? kStartStage : c.stage), 0, 0}));
    EXPECT_EQ(CloseupX(), c.closeup == kStripClosed ? -2500.0F : CloseupXOf(c.closeup));
    EXPECT_EQ(TakeSounds(), c.sounds);
    // The whole list is compared, so clearing a flag or setting an extra one also fails. Sorting
    // lets rows name flags in any order: 118 with 109 set by the rule becomes 109, 118.
    std::vector<int> expected = c.flags;
    expected.insert(expected.end(), c.sets.begin(), c.sets.end());
    std::sort(expected.begin(), expected.end());
    expected.erase(std::unique(expected.begin(), expected.end()), expected.end());
    EXPECT_EQ(SetFlagList(), expected);
  }
}

TEST_F(Navigation, EveryRuleIsBoundByItsExactName) {
  const host::TypeInfo* moves = engine->registry().Find("Moves");
  std::vector<std::string> names;
  // Only neighbouring repeats are dropped, so a rule's rows must stay together or the count below
  // exceeds 26.
  for (const NavCase& c : kNavCases)
    if (names.empty() || names.back() != c.rule) names.emplace_back(c.rule);
  EXPECT_EQ(names.size(), 26U);
  for (const auto& n : names) EXPECT_NE(moves->FindOp(n), nullptr) << n;
  EXPECT_EQ(moves->FindOp("Idou09kiva"), nullptr);
  EXPECT_EQ(moves->FindOp("Idou26kiva"), nullptr);
}

TEST_F(Navigation, TheStage62WayNeverRecordsTheStage63Passage) {
  // Flag 118 is clear, so each call takes the stage 62 branch; the sounds collect until
  // TakeSounds.
  for (int i = 0; i < 3; ++i) Call("Moves.Idou14kiva");
  EXPECT_FALSE(Flags().flags[109]);
  EXPECT_EQ(TakeSounds(), (std::vector<int>{24, 24, 24}));
}

}  // namespace
}  // namespace tobira::testing
