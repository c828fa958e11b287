// The region a system locale names, as the consent chooser reads it.
#include <gtest/gtest.h>

#include "consent/home_country.h"

namespace tobira {
namespace {

TEST(HomeCountry, TheRegionOfALocaleTag) {
  const struct {
    const char* tag;
    const char* region;
  } kCases[] = {
      {"de_DE.UTF-8", "DE"},  // POSIX, with a charset
      {"fr_FR@euro", "FR"},   // with a modifier
      {"en-GB", "GB"},        // BCP 47
      {"zh_Hant_TW", "TW"},   // a script before the region
      {"zh-Hant-HK", "HK"},
      {"pt_br", "BR"},  // lower case
      {"en", ""},       // a language alone names no country
      {"zh_Hant", ""},  // nor does a script
      {"C", ""},
      {"POSIX", ""},
      {"", ""},
      {"es_419", ""},  // a numeric area is not a country of the table
  };
  for (const auto& c : kCases) EXPECT_EQ(RegionFromLocaleTag(c.tag), c.region) << c.tag;
}

}  // namespace
}  // namespace tobira
