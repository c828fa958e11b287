/*
 * Upper-cases the region that SplitLocaleTag finds, so that "de_de" gives "DE", the form of the
 * country table's codes.
 */
#include "consent/home_country.h"

#include <algorithm>
#include <cctype>

#include "host/locale.h"

namespace tobira {

std::string RegionFromLocaleTag(std::string_view tag) {
  std::string region = host::SplitLocaleTag(tag).region;
  std::transform(region.begin(), region.end(), region.begin(),
                 [](unsigned char ch) { return static_cast<char>(std::toupper(ch)); });
  return region;
}

}  // namespace tobira
