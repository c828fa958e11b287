/*
 * Runs the rules for using an item from a given set of flags and compares the flags, sounds,
 * stage, close-up and slot frames afterwards. Consuming item n clears its selection, flag 10 + n,
 * and sets its used-up flag, 20 + n, while the held flag n stays. The tests after the table follow
 * a consumed item into the next frame and check that two sounds started by one rule both reach the
 * audio device.
 */
#include <gtest/gtest.h>

#include "items/closeups.h"
#include "state/flag_table.h"
#include "tests/items/room_rules_fixture.h"

namespace tobira::testing {
namespace {

constexpr int kUseStays = 0;
// Not 0, which could be the index of a close-up.
constexpr int kUseNone = -1;

struct UseCase {
  const char* rule;
  // Selection flags run from 11 to 20 and used-up flags from 21 to 30, so 20 means item 10
  // selected and 21 means item 1 used up.
  std::vector<int> before;  // flags set before (the selected item's frame is shown too)
  // Ascending, as SetFlagList() returns them. For Item7use1kiva, {7, 17, 88} becomes {7, 27, 88,
  // 118}: the selection is exchanged for used up, and 118 is added.
  std::vector<int> after;   // exactly the flags set afterwards
  // In the order heard: Item9use2kiva plays 21, then 20.
  std::vector<int> sounds;
  // The defaults let a row that moves neither strip end after its sounds.
  int stage = kUseStays;
  int closeup = kUseNone;
};

// Every branch of every use rule, the "nothing" rows included.
const UseCase kUseCases[] = {
    {"Item1use1kiva", {1, 11, 78, 79}, {1, 11, 78, 79}, {4}, 28},
    {"Item1use1kiva", {1, 11, 78, 79, 80}, {1, 11, 78, 79, 80}, {16}},  // third form: refused
    {"Item1use1kiva", {1, 2, 12, 78, 79}, {1, 2, 12, 78, 79}, {16}},    // item 2 selected
    {"Item1use1kiva", {}, {}, {16}},
    {"Item1use2kiva", {1, 110, 111}, {1, 110, 111}, {18}, 31},
    {"Item1use2kiva", {1, 110}, {1, 110}, {18}, 30},
    {"Item1use2kiva", {1, 11, 78, 110}, {1, 11, 78, 110}, {18}, 30},  // not consumed again
    {"Item1use2kiva", {1, 11, 78}, {1, 21, 78, 110}, {4}},
    {"Item1use2kiva", {1, 78}, {1, 78}, {}},
    {"Item1use3kiva", {1, 11, 78, 79}, {1, 21, 78, 79, 115}, {4}, 79},
    {"Item1use3kiva", {1, 78, 79}, {1, 78, 79}, {16}},
    {"Item1use4kiva", {1, 11, 80}, {1, 11, 80}, {4}, 95},
    {"Item1use4kiva", {1, 11, 79}, {1, 11, 79}, {}},
    {"Item2use1kiva", {2, 12, 82, 87, 104}, {2, 12, 82, 87, 104}, {25}, 75},
    {"Item2use1kiva", {2, 12, 82, 104}, {2, 12, 82, 104}, {25}, 74},
    {"Item2use1kiva", {2, 12, 82}, {2, 12, 82}, {}},
    {"Item3use1kiva", {3, 13, 83}, {3, 13, 83}, {13}, 21},
    {"Item3use1kiva", {3, 83}, {3, 83}, {}},
    {"Item4use1kiva", {4, 14, 84, 85}, {4, 24, 84, 85, 106}, {1}, kUseStays, CloseupIndex(6, 3)},
    {"Item4use1kiva", {4, 14, 84}, {4, 14, 84}, {}},  // one piece only
    {"Item5use1kiva", {5, 15, 86}, {5, 15, 82, 86}, {9}, kUseStays, CloseupIndex(2, 2)},
    {"Item5use1kiva", {5, 86}, {5, 86}, {}},
    {"Item5use2kiva", {5, 15, 86}, {5, 15, 86, 104}, {1}, kUseStays, CloseupIndex(2, 3)},
    {"Item5use2kiva", {5, 86}, {5, 86}, {}},
    {"Item5use3brel", {5, 15, 85}, {5, 15, 85, 124}, {11}, 92},
    {"Item5use3brel", {5, 15, 86}, {5, 15, 86}, {}},
    {"Item6use1kiva", {6, 16, 87, 106, 111}, {6, 16, 87, 106, 111, 114}, {6}, 47},
    {"Item6use1kiva", {6, 16, 87, 106}, {6, 16, 87, 106}, {6}, 46},
    {"Item6use1kiva", {6, 16, 87}, {6, 16, 87}, {}},
    {"Item7use1kiva", {7, 17, 88}, {7, 27, 88, 118}, {23}, 60},
    {"Item7use1kiva", {7, 88}, {7, 88}, {}},
    {"Item7use2kiva", {7, 17, 89}, {7, 27, 89, 119}, {21}},
    {"Item7use2kiva", {7, 17, 89, 119}, {7, 17, 89, 119}, {}},  // runs once
    {"Item8use1kiva", {8, 18, 90}, {8, 28, 90, 120}, {21}},
    {"Item8use1kiva", {8, 18, 90, 120}, {8, 18, 90, 120}, {}},
    {"Item9use1kiva", {9, 19, 92}, {9, 19, 92, 108}, {14}, 24},
    {"Item9use1kiva", {9, 19, 91}, {9, 19, 91}, {}},
    {"Item9use2kiva", {9, 19, 91}, {9, 29, 91, 112}, {21, 20}, 43},
    {"Item9use2kiva", {9, 91}, {9, 91}, {}},
    // Flag 105 is set by no rule; with it the third use of item 9 takes its own way.
    {"Item9use3brel", {9, 19, 89, 104, 105}, {9, 29, 89, 104, 105, 120, 121}, {4}, 77},
    {"Item9use3brel", {9, 19, 89, 104}, {9, 29, 89, 104, 121}, {20}, 76},
    {"Item9use3brel", {9, 19, 89}, {9, 29, 89, 121}, {20}, 75},
    {"Item9use3brel", {9, 19, 104}, {9, 19, 104}, {}},
    {"Item10use1kiva", {10, 20, 93}, {10, 30, 93, 122}, {26}, 77},
    {"Item10use1kiva", {10, 93}, {10, 93}, {}},
    {"Item10use2kiva", {10, 20, 94}, {10, 30, 94, 123}, {21}, 91},
    {"Item10use2kiva", {10, 94}, {10, 94}, {}},
};

class Uses : public RoomRules {};

TEST_F(Uses, EachBranchWritesItsFlagsSoundsAndViews) {
  // A stage that no row leads to, so staying there and moving can be told apart.
  constexpr int kStartStage = 100;
  for (const UseCase& c : kUseCases) {
    SCOPED_TRACE(std::string(c.rule) + " with " + ::testing::PrintToString(c.before));
    SetFlags(c.before);
    Call("Moves." + StageOpName(kStartStage));
    // Moved by hand, not with ItemWaku.ITEM_CLOSE, which would clear the selection that most of
    // these rules need and add a click.
    Obj("PanelItems").SetLocalPosition({-2500, 0, 0});
    // SetFlags() leaves the frames alone, so they are brought into line here. Otherwise the last
    // check could fail on a frame left over from the previous row.
    for (int n = 1; n <= 10; ++n) Any("Waku" + std::to_string(n)).SetActive(Flag(kSelected + n));
    TakeSounds();

    Call(std::string("Moves.") + c.rule);

    // The "nothing" rows expect the same list as before, which proves that a refused use writes no
    // flag.
    EXPECT_EQ(SetFlagList(), c.after);
    EXPECT_EQ(TakeSounds(), c.sounds);
    EXPECT_EQ(RoomX(), StageX(c.stage == kUseStays ? kStartStage : c.stage));
    EXPECT_EQ(CloseupX(), c.closeup == kUseNone ? -2500.0F : CloseupXOf(c.closeup));
    // A frame is shown exactly while its item is selected: consuming hides it.
    for (int n = 1; n <= 10; ++n)
      EXPECT_EQ(Any("Waku" + std::to_string(n)).active_self(), Flag(kSelected + n)) << "frame " << n;
  }
}

TEST_F(Uses, AConsumedItemsSlotIgnoresTapsAndItsIconGoesOnTheNextFrame) {
  SetFlags({9, 19, 91});
  // Icons start hidden and are updated once per frame, so this frame is what makes Icon9 visible.
  Frames(1);
  Flags().flags[19] = true;  // the scene start cleared the selection
  EXPECT_TRUE(Any("Icon9").active_self());
  Call("Moves.Item9use2kiva");
  // The rule has set flag 29, but the icon follows only when the next frame runs.
  EXPECT_TRUE(Any("Icon9").active_self());
  Frames(1);
  EXPECT_FALSE(Any("Icon9").active_self());
  // Drops sounds 21 and 20 of the rule, so that the silence checked below is that of the tap.
  TakeSounds();
  TapObject("Slot9");
  // Flag 19 was cleared when the item was consumed; the tap must not set it again.
  EXPECT_FALSE(Flags().flags[19]);
  EXPECT_TRUE(TakeSounds().empty());
}

TEST_F(Uses, TwoSoundsOfOneRuleAreBothHeard) {
  SetFlags({9, 19, 91});
  // Reads the device's own record instead of TakeSounds(), so it has to be emptied here first.
  backend.recording().one_shots.clear();
  Call("Moves.Item9use2kiva");
  // ASSERT, because the lines below index both entries.
  ASSERT_EQ(backend.recording().one_shots.size(), 2U);
  EXPECT_EQ(backend.recording().one_shots[0].clip, "test/se21.wav");
  EXPECT_EQ(backend.recording().one_shots[1].clip, "test/se20.wav");
}

}  // namespace
}  // namespace tobira::testing
