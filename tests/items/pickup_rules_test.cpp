/*
 * Calls pickup rules from a known set of flags and compares everything they leave behind: the
 * complete set of flags, the positions of both strips and the sounds. The table covers single
 * calls, including repeated ones; the two tests after it follow sequences, where the flags left by
 * one rule decide what the next one does.
 */
#include <gtest/gtest.h>

#include "items/closeups.h"
#include "tests/items/room_rules_fixture.h"

namespace tobira::testing {
namespace {

// Stages count from 1, so 0 is free to mean that the room strip does not move.
constexpr int kPickupStays = 0;
// Close-up indices may start at 0, so "none" is -1. CloseupXOf(-1) would be -2500, which is also
// where the closed strip stands.
constexpr int kPickupNone = -1;

struct PickupCase {
  const char* rule;
  std::vector<int> before;  // flags set before; every other flag clear
  // Must be ascending, because it is compared with SetFlagList() element by element.
  std::vector<int> after;   // exactly the flags set afterwards
  int closeup;              // close-up index shown, or kPickupNone
  int stage;                // stage shown, or kPickupStays
  std::vector<int> sounds;
};

// The rows with {4, 85} and {4, 84} before show the two pieces meeting: the missing piece's flag
// is added, 107 joins it, and close-up (4, 2) is shown in place of (4, 1). A second call of
// Item2get1kiva with {2, 81} changes nothing and is silent.
const PickupCase kPickupCases[] = {
    {"Item1get1kiva", {}, {1, 78}, CloseupIndex(1, 1), 36, {1}},
    // Taken again in a new form: the used-up flag is cleared, the held flag stays.
    {"Item1get2kiva", {1, 21, 78}, {1, 78, 79}, CloseupIndex(1, 2), 66, {1}},
    {"Item1get3kiva", {1, 21, 78, 79}, {1, 78, 79, 80}, CloseupIndex(1, 3), 89, {1}},
    {"Item2get1kiva", {}, {2, 81}, CloseupIndex(2, 1), kPickupStays, {1}},
    {"Item2get1kiva", {2, 81}, {2, 81}, kPickupNone, kPickupStays, {}},
    {"Item3get1kiva", {}, {3, 83}, CloseupIndex(3, 1), 7, {1}},
    {"Item4get1kiva", {}, {4, 84}, CloseupIndex(4, 1), 10, {1}},
    {"Item4get1kiva", {4, 85}, {4, 84, 85, 107}, CloseupIndex(4, 2), 10, {1}},
    {"Item4get1kiva", {4, 84}, {4, 84}, CloseupIndex(4, 1), 10, {1}},  // the same piece twice
    {"Item4get2kiva", {}, {4, 85}, CloseupIndex(4, 1), 26, {1}},
    {"Item4get2kiva", {4, 84}, {4, 84, 85, 107}, CloseupIndex(4, 2), 26, {1}},
    {"Item5get1kiva", {}, {5, 86}, CloseupIndex(5, 1), 14, {1}},
    {"Item5get2brel", {5, 86}, {5, 85, 86}, CloseupIndex(5, 2), 36, {1}},
    {"Item6get1kiva", {}, {6, 87}, CloseupIndex(6, 1), 75, {1}},
    {"Item7get1kiva", {}, {7, 88}, CloseupIndex(7, 1), 51, {1}},
    {"Item7get2kiva", {7, 27, 88}, {7, 88, 89}, CloseupIndex(7, 2), 18, {1}},
    {"Item8get1kiva", {}, {8, 90}, CloseupIndex(8, 1), 55, {1}},
    {"Item9get1kiva", {}, {9, 91}, CloseupIndex(9, 1), 17, {1}},
    {"Item9get2kiva", {9, 29, 91}, {9, 91, 92}, CloseupIndex(9, 2), 71, {1}},
    {"Item9get3brel", {9, 29, 91, 121}, {9, 89, 91}, CloseupIndex(9, 2), 74, {1}},
    {"Item10get1kiva", {}, {10, 93}, CloseupIndex(10, 1), 85, {1}},
    {"Item10get2kiva", {10, 30, 93}, {10, 93, 94}, CloseupIndex(10, 2), 78, {1}},
};

class Pickups : public RoomRules {};

TEST_F(Pickups, EachPickupWritesItsFlagsPlaysSound1AndShowsItsCloseupAndStage) {
  // No row leads to stage 100, so a rule that fails to move the room cannot pass by chance.
  constexpr int kStartStage = 100;
  for (const PickupCase& c : kPickupCases) {
    SCOPED_TRACE(std::string(c.rule) + " with " + ::testing::PrintToString(c.before));
    SetFlags(c.before);
    Call("Moves." + StageOpName(kStartStage));
    // Closing also clears the selection, so a row must not list any of flags 11 to 20 in before:
    // it would be gone when the rule runs. Closing clicks as well, hence TakeSounds() after it.
    Call("ItemWaku.ITEM_CLOSE");
    TakeSounds();

    Call(std::string("Moves.") + c.rule);

    // Compares all flags, so one set or cleared by mistake fails too.
    EXPECT_EQ(SetFlagList(), c.after);
    EXPECT_EQ(CloseupX(), c.closeup == kPickupNone ? -2500.0F : CloseupXOf(c.closeup));
    EXPECT_EQ(RoomX(), StageX(c.stage == kPickupStays ? kStartStage : c.stage));
    EXPECT_EQ(TakeSounds(), c.sounds);
  }
}

TEST_F(Pickups, ThePiecesOfItem4InEitherOrderCompleteIt) {
  for (auto order : {std::pair{"Moves.Item4get1kiva", "Moves.Item4get2kiva"},
                     std::pair{"Moves.Item4get2kiva", "Moves.Item4get1kiva"}}) {
    // Without this reset the second order would start with both pieces already held.
    SetFlags({});
    Call(order.first);
    EXPECT_EQ(CloseupX(), CloseupXOf(CloseupIndex(4, 1)));
    Call(order.second);
    EXPECT_EQ(CloseupX(), CloseupXOf(CloseupIndex(4, 2)));
    EXPECT_EQ(SetFlagList(), (std::vector<int>{4, 84, 85, 107}));
  }
}

TEST_F(Pickups, AnItemTakenAgainAfterUseCanBeSelectedAgain) {
  SetFlags({7, 17, 88});
  // Clears 17 and sets 27, so the tap that follows must leave 17 clear. Item7get2kiva then clears
  // 27, and the same tap selects.
  Call("Moves.Item7use1kiva");  // consumes item 7
  TapObject("Slot7");
  EXPECT_FALSE(Flags().flags[17]);
  Call("Moves.Item7get2kiva");
  TapObject("Slot7");
  EXPECT_TRUE(Flags().flags[17]);
  EXPECT_TRUE(Any("Waku7").active_self());
}

}  // namespace
}  // namespace tobira::testing
