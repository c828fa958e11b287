/*
 * Checks which close-up an inspected item shows, and where each close-up stands on the strip. The
 * OpenItem operations choose from the selection flag and the item's state flags, then move
 * PanelItems to 2500 times the close-up's index. The second test checks that pitch for both
 * components that move the strip, and that names and indices agree.
 */
#include <gtest/gtest.h>

#include "items/closeups.h"
#include "tests/items/room_rules_fixture.h"

namespace tobira::testing {
namespace {

constexpr int kNothing = -1;

struct InspectCase {
  int item;
  std::vector<int> flags;
  int closeup;  // shown, or kNothing (the strip stays closed)
};

// The first flag of a selected item is 10 plus its number, and those from 78 up record its forms
// or pieces. No row sets a held flag (1 to 10), so the choice is shown to rest on selection and
// state alone.
const InspectCase kInspectCases[] = {
    {1, {11, 78}, CloseupIndex(1, 1)},
    {1, {11, 78, 79}, CloseupIndex(1, 2)},
    {1, {11, 78, 79, 80}, CloseupIndex(1, 3)},
    {1, {11, 78, 80}, kNothing},  // third form without the second
    {1, {78}, kNothing},          // not selected
    {2, {12, 81}, CloseupIndex(2, 1)},
    {2, {12, 81, 82}, CloseupIndex(2, 2)},
    {2, {12, 81, 82, 104}, CloseupIndex(2, 3)},
    {2, {12, 81, 104}, kNothing},
    {3, {13, 83}, CloseupIndex(3, 1)},
    {4, {14, 84}, CloseupIndex(4, 1)},
    {4, {14, 85}, CloseupIndex(4, 1)},
    {4, {14, 84, 85}, CloseupIndex(4, 2)},
    {4, {14, 107}, kNothing},  // told by the pieces, not by flag 107
    {5, {15, 86}, CloseupIndex(5, 1)},
    {5, {15, 85, 86}, CloseupIndex(5, 1)},  // ITEM5_2 only by its pickup
    {6, {16, 87}, CloseupIndex(6, 1)},
    {7, {17, 88}, CloseupIndex(7, 1)},
    {7, {17, 88, 89}, CloseupIndex(7, 2)},
    {8, {18, 90}, CloseupIndex(8, 1)},
    {9, {19, 91}, CloseupIndex(9, 1)},
    {9, {19, 91, 92}, CloseupIndex(9, 2)},
    {10, {20, 93}, CloseupIndex(10, 1)},
    {10, {20, 93, 94}, CloseupIndex(10, 2)},
    {3, {12, 83}, kNothing},  // another item selected
};

class Inspect : public RoomRules {};

TEST_F(Inspect, TheSelectedItemShowsTheCloseupOfItsState) {
  for (const InspectCase& c : kInspectCases) {
    SCOPED_TRACE("OpenItem" + std::to_string(c.item) + " with " + ::testing::PrintToString(c.flags));
    SetFlags(c.flags);
    // Closes the strip again, because a case that shows nothing leaves it where it was and would
    // otherwise see the previous close-up.
    Obj("PanelItems").SetLocalPosition({-2500, 0, 0});
    Call("MoveAboutItems.OpenItem" + std::to_string(c.item));
    EXPECT_EQ(CloseupX(), c.closeup == kNothing ? -2500.0F : CloseupXOf(c.closeup));
    // SetFlagList is ascending, so each row must list its flags in ascending order.
    EXPECT_EQ(SetFlagList(), c.flags);  // inspecting never changes the selection
    EXPECT_TRUE(TakeSounds().empty());
  }
}

TEST_F(Inspect, BothComponentsPlaceEveryCloseupAtItsPitch) {
  // 37500 is 15 pitches, so ITEM6_1 has index 15; ITEM10_12 at 100000 has index 40.
  struct Edge {
    const char* name;
    float x;
  } edges[] = {{"ITEM1_1", 0}, {"ITEM6_1", 37500}, {"ITEM6_2", 40000}, {"ITEM10_12", 100000}};
  for (const char* type : {"Moves", "MoveAboutItems"})
    for (const auto& e : edges) {
      Call(std::string(type) + "." + e.name);
      EXPECT_EQ(Obj("PanelItems").local_position(), (host::Vec3{e.x, 0, 0})) << type << "." << e.name;
    }
  // Close-ups must be visited in index order from 0 without gaps, and CloseupName must give back
  // the same name for each index.
  int k = 0;
  ForEachCloseup([&](int index, const std::string& name) {
    EXPECT_EQ(index, k++);
    EXPECT_EQ(CloseupName(index), name);
  });
  EXPECT_EQ(k, kCloseupCount);
  const host::TypeInfo* moves = engine->registry().Find("Moves");
  // One form past the last of items 3 and 10, an item 0, and a zero-padded number: none may
  // resolve to an operation.
  for (const char* missing : {"ITEM3_4", "ITEM10_13", "ITEM0_1", "ITEM01_1"})
    EXPECT_EQ(moves->FindOp(missing), nullptr) << missing;
  EXPECT_TRUE(TakeSounds().empty());
}

}  // namespace
}  // namespace tobira::testing
