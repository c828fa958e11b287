// Flag access for the rules: every read and write goes through FlagManager's lookup, so no
// rule keeps the array. An index outside the array, or a missing manager, logs and does nothing.
#pragma once

#include <string_view>
#include <vector>

namespace tobira {

// Game flags are numbered 0 to kFlagCount - 1, consent flags 0 to kConsentFlagCount - 1.
inline constexpr int kFlagCount = 256;
inline constexpr int kConsentFlagCount = 2;

[[nodiscard]] bool Flag(int index);
void SetFlag(int index);
void ClearFlag(int index);
void WriteFlag(int index, bool value);
// Whether every flag of `set` is set and every flag of `clear` is clear (the conditions
// content puts on a picture or a line).
[[nodiscard]] bool FlagsHold(const std::vector<int>& set, const std::vector<int>& clear);

// The consent flags, kept apart from the game's so that a new game keeps them (named in
// state/flag_table.h).

[[nodiscard]] bool ConsentFlag(int index);
void WriteConsentFlag(int index, bool value);

// The meaning of a flag index, from the flag table ("item 1 taken"), and the constant the
// code cites it by ("kItem1Taken"); both empty for a free index, which no rule reads.
[[nodiscard]] std::string_view FlagMeaning(int index);
[[nodiscard]] std::string_view FlagName(int index);

}  // namespace tobira
