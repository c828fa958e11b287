// The flag names keep the numbers saved games were written with: each constant is pinned
// here to its saved key's index, so a renumbered or mistyped constant fails before a player
// loads a save that means something else.
#include "state/flag_table.h"

#include <gtest/gtest.h>

#include <iterator>
#include <map>
#include <string>

#include "state/flags.h"

namespace tobira::testing {
namespace {

struct Pinned {
  const char* name;
  int index;  // the saved key is "flag" + this index, three digits
};

// Written from the saved games' point of view, not from the table.
constexpr Pinned kPinned[] = {
    {"kOffline", 0},
    {"kItem1Taken", 78},
    {"kItem1SecondForm", 79},
    {"kItem1ThirdForm", 80},
    {"kItem2Taken", 81},
    {"kItem2FirstChange", 82},
    {"kItem3Taken", 83},
    {"kItem4FirstPart", 84},
    {"kItem4SecondPart", 85},
    {"kItem5Taken", 86},
    {"kItem6Taken", 87},
    {"kItem7Taken", 88},
    {"kItem7SecondForm", 89},
    {"kItem8Taken", 90},
    {"kItem9Taken", 91},
    {"kItem9SecondForm", 92},
    {"kItem10Taken", 93},
    {"kItem10SecondForm", 94},
    {"kItem2SecondChange", 104},
    {"kItem9ThirdUseUnset", 105},
    {"kItem4Used", 106},
    {"kItem4Complete", 107},
    {"kItem9UsedFirstPlace", 108},
    {"kStage63Reached", 109},
    {"kItem1UsedFirstForm", 110},
    {"kStage31Reached", 111},
    {"kItem9UsedSecondPlace", 112},
    {"kItem6UsedAfterPassage", 114},
    {"kItem1UsedSecondForm", 115},
    {"kItem7UsedFirstPlace", 118},
    {"kItem7UsedSecondPlace", 119},
    {"kItem8Used", 120},
    {"kItem9UsedThirdPlace", 121},
    {"kItem10UsedFirstPlace", 122},
    {"kItem10UsedSecondPlace", 123},
    {"kBoxSequencePlayed", 124},
    {"kLeverUnset", 125},
    {"kStorySeen", 147},
    {"kHowtoSeen", 148},
    {"kMusicOff", 149},
    {"kVideoAdStarted", 150},
};

TEST(FlagTable, EveryNamedFlagKeepsItsSavedIndex) {
  std::map<std::string, int> table;
  for (const FlagInfo& f : kFlagTable) table[f.name] = f.index;
  for (const Pinned& p : kPinned) {
    ASSERT_TRUE(table.count(p.name)) << p.name << " is no longer in the flag table";
    EXPECT_EQ(table[p.name], p.index) << p.name << " moved: saved games hold it as flag " << p.index;
    EXPECT_EQ(FlagName(p.index), p.name);
    EXPECT_FALSE(FlagMeaning(p.index).empty()) << p.name;
  }
  // A name added to the table is pinned here too (the item families are pinned below).
  for (const FlagInfo& f : kFlagTable) {
    bool pinned = f.index >= 1 && f.index <= 30;
    for (const Pinned& p : kPinned) pinned = pinned || f.name == std::string(p.name);
    EXPECT_TRUE(pinned) << f.name << " (flag " << f.index << ") has no pinned index in this test";
  }
}

// The item families: N held, 10+N selected, 20+N used up, each named by the item.
TEST(FlagTable, ItemFlagsFollowTheirItemNumber) {
  for (int n = 1; n <= 10; ++n) {
    const std::string item = std::to_string(n);
    EXPECT_EQ(ItemHeld(n), n);
    EXPECT_EQ(ItemSelected(n), 10 + n);
    EXPECT_EQ(ItemUsedUp(n), 20 + n);
    EXPECT_EQ(FlagName(n), "ItemHeld(" + item + ")");
    EXPECT_EQ(FlagMeaning(10 + n), "item " + item + " selected");
    EXPECT_EQ(FlagMeaning(20 + n), "item " + item + " used up");
  }
}

struct Lookup {
  int index;
  const char* name;     // empty: a free flag
  const char* meaning;  // empty: a free flag
};

TEST(FlagTable, LookupsAnswerForNamedFreeAndOutOfRangeIndices) {
  const Lookup cases[] = {
      {78, "kItem1Taken", "item 1 taken"},
      {124, "kBoxSequencePlayed", "box sequence played"},
      {31, "", ""},   // free: no rule reads it
      {255, "", ""},  // the last flag, free
      {-1, "", ""},   // outside the array
      {256, "", ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FlagName(c.index), c.name) << "flag " << c.index;
    EXPECT_EQ(FlagMeaning(c.index), c.meaning) << "flag " << c.index;
  }
}

TEST(FlagTable, ConsentFlagsKeepTheirSavedIndices) {
  EXPECT_EQ(kConsentSettled, 0);      // gd000
  EXPECT_EQ(kNonPersonalisedAds, 1);  // gd001
  ASSERT_EQ(std::size(kConsentFlagTable), 2U);
  EXPECT_STREQ(kConsentFlagTable[0].name, "kConsentSettled");
  EXPECT_STREQ(kConsentFlagTable[1].name, "kNonPersonalisedAds");
}

}  // namespace
}  // namespace tobira::testing
