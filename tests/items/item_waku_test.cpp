/*
 * Taps the slots of the item bar, or calls their operations, and compares the selected flags, the
 * visible frames and the sounds with what is expected. Item n is held by flag n, selected by flag
 * 10 + n and used up by flag 20 + n. Writing a flag directly moves no frame, so a test that begins
 * with a selection shows the matching frame itself.
 */
#include <gtest/gtest.h>

#include "state/flag_table.h"
#include "tests/items/room_rules_fixture.h"

namespace tobira::testing {
namespace {

class Slots : public RoomRules {
 protected:
  void SetUp() override {
    RoomRules::SetUp();
    // All ten frames start shown in the scene and the first frame hides them. It also clears
    // selections, so it is spent here, before a test sets its own.
    Frames(1);  // the scene start
  }
  std::vector<int> ShownFrames() {
    std::vector<int> out;
    for (int n = 1; n <= 10; ++n)
      if (Any("Waku" + std::to_string(n)).active_self()) out.push_back(n);
    return out;
  }
  std::vector<int> Selected() {
    std::vector<int> out;
    for (int n = 1; n <= 10; ++n)
      if (Flag(kSelected + n)) out.push_back(n);
    return out;
  }
};

struct TapCase {
  int slot;
  std::vector<int> flags;
  std::vector<int> selected_after;  // items selected after one tap (frames the same)
  std::vector<int> sounds;
};

// In the last row item 3 is selected (13) when slot 7 is tapped: 13 goes, 17 comes, frame 7
// replaces frame 3, and one sound is heard for both changes.
const TapCase kTapCases[] = {
    {1, {1}, {1}, {}},  // slot 1 is silent
    {1, {1, 11}, {}, {}},      {3, {3}, {3}, {8}}, {3, {3, 13}, {}, {8}},
    {10, {10}, {10}, {8}},     {5, {}, {}, {}},  // never picked up
    {5, {5, 25}, {}, {}},                        // used up
    {5, {5, 15, 25}, {5}, {}},                   // used up: even a stale selection stays as it is
    {7, {3, 7, 13}, {7}, {8}},                   // selecting another slot ends the first selection
};

TEST_F(Slots, ATapTogglesOnlyAnAvailableSlot) {
  for (const TapCase& c : kTapCases) {
    SCOPED_TRACE("slot " + std::to_string(c.slot) + " with " + ::testing::PrintToString(c.flags));
    SetFlags(c.flags);
    for (int n = 1; n <= 10; ++n) Any("Waku" + std::to_string(n)).SetActive(Flag(kSelected + n));
    // Empties the record, so that only the tap's own sounds are compared.
    TakeSounds();
    TapObject("Slot" + std::to_string(c.slot));
    EXPECT_EQ(Selected(), c.selected_after);
    EXPECT_EQ(ShownFrames(), c.selected_after);
    EXPECT_EQ(TakeSounds(), c.sounds);
  }
}

TEST_F(Slots, TwoTapsSelectThenDeselect) {
  SetFlags({1, 2});
  TapObject("Slot1");
  TapObject("Slot1");
  TapObject("Slot2");
  EXPECT_EQ(Selected(), (std::vector<int>{2}));
  TapObject("Slot2");
  EXPECT_EQ(Selected(), (std::vector<int>{}));
  // Four taps but two sounds: both come from slot 2, as slot 1 is silent.
  EXPECT_EQ(TakeSounds(), (std::vector<int>{8, 8}));
}

TEST_F(Slots, ClosingTheCloseupDeselectsAndAlwaysClicks) {
  SetFlags({4, 14});
  Any("Waku4").SetActive(true);
  Call("Moves.ITEM4_1");
  TakeSounds();
  Call("ItemWaku.ITEM_CLOSE");
  EXPECT_EQ(CloseupX(), -2500.0F);
  EXPECT_EQ(Selected(), (std::vector<int>{}));
  EXPECT_EQ(ShownFrames(), (std::vector<int>{}));
  Call("ItemWaku.ITEM_CLOSE");  // nothing selected, already closed
  EXPECT_EQ(TakeSounds(), (std::vector<int>{8, 8}));
  EXPECT_EQ(CloseupX(), -2500.0F);
}

TEST_F(Slots, TheSceneStartClearsASavedSelection) {
  // Loaded anew because SetUp has already run the first frame; the flags below must be in place
  // before it, as in a continued game.
  Load(RoomRulesScene());
  Flags().flags[5] = true;
  Flags().flags[15] = true;
  Any("Waku5").SetActive(true);
  Frames(1);
  EXPECT_EQ(Selected(), (std::vector<int>{}));
  EXPECT_EQ(ShownFrames(), (std::vector<int>{}));
  // Only the selection is dropped; the item is still held.
  EXPECT_TRUE(Flags().flags[5]);
}

}  // namespace
}  // namespace tobira::testing
