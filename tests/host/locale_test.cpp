/*
 * Runs one table of tags through LanguageFromTag and compares each answer with the Language beside
 * it. The rows mix POSIX locale names with hyphenated language tags. For Chinese, a region such as
 * TW or CN decides when the tag names no script, and a bare zh stays the undecided Chinese.
 */
#include <gtest/gtest.h>

#include "host/locale.h"

namespace host {
namespace {

TEST(LanguageFromTag, ClassifiesLocalesAndLanguageTags) {
  struct Case {
    const char* tag;
    Language language;
  } cases[] = {
      {"ja_JP.UTF-8", Language::Japanese},
      {"ja", Language::Japanese},
      {"ko_KR.UTF-8", Language::Korean},
      {"zh_TW.UTF-8", Language::ChineseTraditional},
      {"zh_HK", Language::ChineseTraditional},
      {"zh_MO.UTF-8", Language::ChineseTraditional},
      {"zh-Hant", Language::ChineseTraditional},
      {"zh_Hant_TW", Language::ChineseTraditional},
      {"zh-hant-cn", Language::ChineseTraditional},  // the script decides over the region
      {"zh_CN.UTF-8", Language::ChineseSimplified},
      {"zh_SG", Language::ChineseSimplified},
      {"zh-Hans", Language::ChineseSimplified},
      {"zh-Hans-TW", Language::ChineseSimplified},
      {"zh", Language::Chinese},
      {"zh.UTF-8", Language::Chinese},
      {"en_GB.UTF-8", Language::English},
      {"C", Language::English},
      {"C.UTF-8", Language::English},
      {"POSIX", Language::English},
      {"", Language::English},
      {"fr_FR@euro", Language::Other},
      {"jv_ID", Language::Other},  // starts with "j" but is not Japanese
  };
  // The quotes keep the empty tag visible in a failure message.
  for (const auto& c : cases) EXPECT_EQ(LanguageFromTag(c.tag), c.language) << '"' << c.tag << '"';
}

}  // namespace
}  // namespace host
