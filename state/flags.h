// Flag access for the rules: every read and write goes through FlagManager's lookup, so no
// rule keeps the array. An index outside the array, or a missing manager, logs and does nothing.
#pragma once

#include <string_view>
#include <vector>

namespace tobira {

// Game flags are numbered 0 to kFlagCount - 1.
inline constexpr int kFlagCount = 256;

[[nodiscard]] bool Flag(int index);
void SetFlag(int index);
void ClearFlag(int index);
void WriteFlag(int index, bool value);
// Whether every flag of `set` is set and every flag of `clear` is clear (the conditions
// content puts on a picture or a line).
[[nodiscard]] bool FlagsHold(const std::vector<int>& set, const std::vector<int>& clear);

// The consent flags, kept apart from the game's so that a new game keeps them.
inline constexpr int kConsentFlagCount = 2;
inline constexpr int kConsentSettled = 0;             // the consent question is settled
inline constexpr int kConsentNonPersonalisedAds = 1;  // the player agreed to non-personalised ads

[[nodiscard]] bool ConsentFlag(int index);
void WriteConsentFlag(int index, bool value);

// The meaning of a flag index, from the flag table ("item 1 taken"); empty for a free index.
[[nodiscard]] std::string_view FlagMeaning(int index);

}  // namespace tobira
