// Every flag the game's rules cite, by name, with its one-line meaning. The rules, the
// windows, the music and the ads write these names, never the numbers; the numbers are
// the saved games' keys ("flag078"), so a name never changes its value.
#pragma once

#include <cstddef>
#include <string_view>

#include "state/flags.h"

namespace tobira {

struct FlagInfo {
  int index;
  const char* name;     // the constant the code cites
  const char* meaning;  // one line for the runner's `state meanings` and docs/names.md
};

// Items 1..10: flag N held, 10+N selected, 20+N used up.
inline constexpr int kHeld = 0;
inline constexpr int kSelected = 10;
inline constexpr int kUsedUp = 20;
constexpr int ItemHeld(int item) { return kHeld + item; }
constexpr int ItemSelected(int item) { return kSelected + item; }
constexpr int ItemUsedUp(int item) { return kUsedUp + item; }

// Connectivity.
inline constexpr int kOffline = 0;

// Progress in the room. An item taken in a second or third form came back into the bar changed.
inline constexpr int kItem1Taken = 78;
inline constexpr int kItem1SecondForm = 79;
inline constexpr int kItem1ThirdForm = 80;
inline constexpr int kItem2Taken = 81;
inline constexpr int kItem2FirstChange = 82;
inline constexpr int kItem3Taken = 83;
inline constexpr int kItem4FirstPart = 84;
inline constexpr int kItem4SecondPart = 85;
inline constexpr int kItem5Taken = 86;
inline constexpr int kItem6Taken = 87;
inline constexpr int kItem7Taken = 88;
inline constexpr int kItem7SecondForm = 89;
inline constexpr int kItem8Taken = 90;
inline constexpr int kItem9Taken = 91;
inline constexpr int kItem9SecondForm = 92;
inline constexpr int kItem10Taken = 93;
inline constexpr int kItem10SecondForm = 94;
inline constexpr int kItem2SecondChange = 104;
inline constexpr int kItem9ThirdUseUnset = 105;
inline constexpr int kItem4Used = 106;
inline constexpr int kItem4Complete = 107;
inline constexpr int kItem9UsedFirstPlace = 108;
inline constexpr int kStage63Reached = 109;
inline constexpr int kItem1UsedFirstForm = 110;
inline constexpr int kStage31Reached = 111;
inline constexpr int kItem9UsedSecondPlace = 112;
inline constexpr int kItem6UsedAfterPassage = 114;
inline constexpr int kItem1UsedSecondForm = 115;
inline constexpr int kItem7UsedFirstPlace = 118;
inline constexpr int kItem7UsedSecondPlace = 119;
inline constexpr int kItem8Used = 120;
inline constexpr int kItem9UsedThirdPlace = 121;
inline constexpr int kItem10UsedFirstPlace = 122;
inline constexpr int kItem10UsedSecondPlace = 123;
inline constexpr int kBoxSequencePlayed = 124;
inline constexpr int kLeverUnset = 125;

// Windows seen, music, advertising.
inline constexpr int kStorySeen = 147;
inline constexpr int kHowtoSeen = 148;
inline constexpr int kMusicOff = 149;
inline constexpr int kVideoAdStarted = 150;

// The consent flags (GdManager's two).
inline constexpr int kConsentSettled = 0;
inline constexpr int kNonPersonalisedAds = 1;

// A row names its flag by the constant itself, so the name printed is the one the code cites.
#define TOBIRA_FLAG(constant, meaning) \
  FlagInfo { constant, #constant, meaning }

inline constexpr FlagInfo kFlagTable[] = {
    TOBIRA_FLAG(kOffline, "no internet connection (rewritten every frame by the network check)"),
    TOBIRA_FLAG(ItemHeld(1), "item 1 held"),
    TOBIRA_FLAG(ItemHeld(2), "item 2 held"),
    TOBIRA_FLAG(ItemHeld(3), "item 3 held"),
    TOBIRA_FLAG(ItemHeld(4), "item 4 held"),
    TOBIRA_FLAG(ItemHeld(5), "item 5 held"),
    TOBIRA_FLAG(ItemHeld(6), "item 6 held"),
    TOBIRA_FLAG(ItemHeld(7), "item 7 held"),
    TOBIRA_FLAG(ItemHeld(8), "item 8 held"),
    TOBIRA_FLAG(ItemHeld(9), "item 9 held"),
    TOBIRA_FLAG(ItemHeld(10), "item 10 held"),
    TOBIRA_FLAG(ItemSelected(1), "item 1 selected"),
    TOBIRA_FLAG(ItemSelected(2), "item 2 selected"),
    TOBIRA_FLAG(ItemSelected(3), "item 3 selected"),
    TOBIRA_FLAG(ItemSelected(4), "item 4 selected"),
    TOBIRA_FLAG(ItemSelected(5), "item 5 selected"),
    TOBIRA_FLAG(ItemSelected(6), "item 6 selected"),
    TOBIRA_FLAG(ItemSelected(7), "item 7 selected"),
    TOBIRA_FLAG(ItemSelected(8), "item 8 selected"),
    TOBIRA_FLAG(ItemSelected(9), "item 9 selected"),
    TOBIRA_FLAG(ItemSelected(10), "item 10 selected"),
    TOBIRA_FLAG(ItemUsedUp(1), "item 1 used up"),
    TOBIRA_FLAG(ItemUsedUp(2), "item 2 used up"),
    TOBIRA_FLAG(ItemUsedUp(3), "item 3 used up"),
    TOBIRA_FLAG(ItemUsedUp(4), "item 4 used up"),
    TOBIRA_FLAG(ItemUsedUp(5), "item 5 used up"),
    TOBIRA_FLAG(ItemUsedUp(6), "item 6 used up"),
    TOBIRA_FLAG(ItemUsedUp(7), "item 7 used up"),
    TOBIRA_FLAG(ItemUsedUp(8), "item 8 used up"),
    TOBIRA_FLAG(ItemUsedUp(9), "item 9 used up"),
    TOBIRA_FLAG(ItemUsedUp(10), "item 10 used up"),
    TOBIRA_FLAG(kItem1Taken, "item 1 taken"),
    TOBIRA_FLAG(kItem1SecondForm, "item 1 taken in its second form"),
    TOBIRA_FLAG(kItem1ThirdForm, "item 1 taken in its third form"),
    TOBIRA_FLAG(kItem2Taken, "item 2 taken"),
    TOBIRA_FLAG(kItem2FirstChange, "item 2 changed by item 5 (first change)"),
    TOBIRA_FLAG(kItem3Taken, "item 3 taken"),
    TOBIRA_FLAG(kItem4FirstPart, "first part of item 4 taken"),
    TOBIRA_FLAG(kItem4SecondPart, "second part of item 4 taken (also item 5 taken again)"),
    TOBIRA_FLAG(kItem5Taken, "item 5 taken"),
    TOBIRA_FLAG(kItem6Taken, "item 6 taken"),
    TOBIRA_FLAG(kItem7Taken, "item 7 taken"),
    TOBIRA_FLAG(kItem7SecondForm, "item 7 taken in its second form"),
    TOBIRA_FLAG(kItem8Taken, "item 8 taken"),
    TOBIRA_FLAG(kItem9Taken, "item 9 taken"),
    TOBIRA_FLAG(kItem9SecondForm, "item 9 taken in its second form"),
    TOBIRA_FLAG(kItem10Taken, "item 10 taken"),
    TOBIRA_FLAG(kItem10SecondForm, "item 10 taken in its second form"),
    TOBIRA_FLAG(kItem2SecondChange, "item 2 changed by item 5 (second change)"),
    TOBIRA_FLAG(kItem9ThirdUseUnset, "tested by the third use of item 9; set by no rule"),
    TOBIRA_FLAG(kItem4Used, "item 4 used"),
    TOBIRA_FLAG(kItem4Complete, "item 4 complete (both parts taken)"),
    TOBIRA_FLAG(kItem9UsedFirstPlace, "item 9 used at its first place"),
    TOBIRA_FLAG(kStage63Reached, "stage 63 reached through the passage rule"),
    TOBIRA_FLAG(kItem1UsedFirstForm, "item 1 used in its first form"),
    TOBIRA_FLAG(kStage31Reached, "stage 31 reached through the passage rule"),
    TOBIRA_FLAG(kItem9UsedSecondPlace, "item 9 used at its second place"),
    TOBIRA_FLAG(kItem6UsedAfterPassage, "item 6 used after the stage-31 passage"),
    TOBIRA_FLAG(kItem1UsedSecondForm, "item 1 used in its second form"),
    TOBIRA_FLAG(kItem7UsedFirstPlace, "item 7 used at its first place"),
    TOBIRA_FLAG(kItem7UsedSecondPlace, "item 7 used at its second place"),
    TOBIRA_FLAG(kItem8Used, "item 8 used"),
    TOBIRA_FLAG(kItem9UsedThirdPlace, "item 9 used at its third place"),
    TOBIRA_FLAG(kItem10UsedFirstPlace, "item 10 used at its first place"),
    TOBIRA_FLAG(kItem10UsedSecondPlace, "item 10 used at its second place"),
    TOBIRA_FLAG(kBoxSequencePlayed, "box sequence played"),
    TOBIRA_FLAG(kLeverUnset, "tested by the box lever; set by no rule"),
    TOBIRA_FLAG(kStorySeen, "story window closed at least once"),
    TOBIRA_FLAG(kHowtoSeen, "how-to-play window closed at least once"),
    TOBIRA_FLAG(kMusicOff, "music off"),
    TOBIRA_FLAG(kVideoAdStarted, "a video ad has just been started"),
};

inline constexpr FlagInfo kConsentFlagTable[] = {
    TOBIRA_FLAG(kConsentSettled, "consent question settled"),
    TOBIRA_FLAG(kNonPersonalisedAds, "non-personalised ads agreed"),
};

#undef TOBIRA_FLAG

// No two rows share an index or a name, and every index is in its row of flags: a
// mistyped constant fails the build instead of sharing a saved key with another flag.
template <std::size_t N>
consteval bool RowsDistinct(const FlagInfo (&table)[N], int count) {
  for (std::size_t i = 0; i < N; ++i) {
    if (table[i].index < 0 || table[i].index >= count) return false;
    for (std::size_t j = i + 1; j < N; ++j)
      if (table[i].index == table[j].index || std::string_view(table[i].name) == table[j].name) return false;
  }
  return true;
}
static_assert(RowsDistinct(kFlagTable, kFlagCount), "two flags share an index or a name, or one lies outside 0..255");
static_assert(RowsDistinct(kConsentFlagTable, kConsentFlagCount), "the consent flags are 0 and 1, named apart");

}  // namespace tobira
