// The player's own country as the system's locale names it ("de_DE.UTF-8" -> "DE",
// "zh-Hant-TW" -> "TW"), for the consent chooser to start on. A locale without a region
// ("en", "C", "POSIX") names none, and the chooser keeps the table's first country.
#pragma once

#include <string>
#include <string_view>

namespace tobira {

// The region of a locale or language tag in upper case, or "" when it gives none.
[[nodiscard]] std::string RegionFromLocaleTag(std::string_view tag);

}  // namespace tobira
