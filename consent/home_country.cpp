#include "consent/home_country.h"

#include <algorithm>
#include <cctype>

namespace tobira {

std::string RegionFromLocaleTag(std::string_view tag) {
  // The charset and modifier ("de_DE.UTF-8", "fr_FR@euro") are no part of the name.
  tag = tag.substr(0, std::min(tag.find('.'), tag.find('@')));
  bool first = true;
  while (!tag.empty()) {
    const std::size_t end = std::min(tag.find('_'), tag.find('-'));
    const std::string_view part = tag.substr(0, end);
    tag = end == std::string_view::npos ? std::string_view{} : tag.substr(end + 1);
    // After the language, a two-letter part is the region; a four-letter one is a script.
    if (!first && part.size() == 2 &&
        std::all_of(part.begin(), part.end(), [](unsigned char ch) { return std::isalpha(ch) != 0; })) {
      std::string region(part);
      for (char& ch : region) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
      return region;
    }
    first = false;
  }
  return {};
}

}  // namespace tobira
