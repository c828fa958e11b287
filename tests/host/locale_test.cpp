/*
 * Checks how the host picks a language from locale settings and reads the device model from a
 * file. SystemLocaleTag chooses one tag from the environment, LanguageFromTag maps a tag to a
 * Language, and SystemLanguageFromEnvironment gives both results together. The environment comes
 * in through a reader function, so the tests supply a map and the variables of the test process
 * have no effect.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <map>

#include "host/locale.h"

namespace host {
namespace {

TEST(LanguageFromTag, ClassifiesLocalesAndLanguageTags) {
  // Chinese is settled by script first, then by region, and stays plain Chinese when the tag has
  // neither. C, POSIX and an empty tag count as English, while an unlisted language such as fr is
  // Other.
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
  for (const auto& c : cases) EXPECT_EQ(LanguageFromTag(c.tag), c.language) << '"' << c.tag << '"';
}

TEST(SystemLocaleTag, FollowsThePosixOrderWithLanguageAsAList) {
  using Env = std::map<std::string, std::string>;
  struct Case {
    // LC_ALL wins over LC_MESSAGES, which wins over LANG. LANGUAGE then replaces the result, but
    // only when that result is not C: with LANGUAGE alone set, the locale is still C and "ja" is
    // ignored.
    Env env;
    const char* tag;
  } cases[] = {
      {{}, "C"},
      {{{"LANG", "ko_KR.UTF-8"}}, "ko_KR.UTF-8"},
      {{{"LANG", "ko_KR.UTF-8"}, {"LC_MESSAGES", "ja_JP.UTF-8"}}, "ja_JP.UTF-8"},
      {{{"LANG", "ko_KR.UTF-8"}, {"LC_MESSAGES", "ja_JP.UTF-8"}, {"LC_ALL", "zh_TW.UTF-8"}}, "zh_TW.UTF-8"},
      {{{"LANG", "en_US.UTF-8"}, {"LANGUAGE", "ja:en"}}, "ja"},         // the list's first entry
      {{{"LANG", "en_US.UTF-8"}, {"LANGUAGE", ":zh_TW:en"}}, "zh_TW"},  // empty entries skipped
      {{{"LANG", "C"}, {"LANGUAGE", "ja"}}, "C"},                       // the C locale ignores LANGUAGE
      {{{"LANGUAGE", "ja"}}, "C"},
  };
  for (const auto& c : cases) {
    const EnvironmentReader env = [&](const char* name) -> std::optional<std::string> {
      auto it = c.env.find(name);
      // A variable that is set but empty is reported as unset, so the lookup goes on to the next
      // one.
      if (it == c.env.end() || it->second.empty()) return std::nullopt;
      return it->second;
    };
    EXPECT_EQ(SystemLocaleTag(env), c.tag);
    // The combined call must agree with the two separate steps, whichever variable decided.
    const SystemLanguage l = SystemLanguageFromEnvironment(env);
    EXPECT_EQ(l.tag, c.tag);
    EXPECT_EQ(l.language, LanguageFromTag(c.tag));
  }
}

TEST(ReadDeviceModel, TrimsTheProductNameAndIsEmptyWithoutTheFile) {
  const std::string file = ::testing::TempDir() + "/locale_test_product_name";
  // Spaces at both ends and the line break have to go, while the spaces between the words stay.
  std::ofstream(file) << "  Sharp AQUOS R2 \n";
  EXPECT_EQ(ReadDeviceModel(file), "Sharp AQUOS R2");
  // Removing the file lets the same path serve for the missing-file case, which gives an empty
  // string and no failure.
  std::remove(file.c_str());
  EXPECT_EQ(ReadDeviceModel(file), "");
}

}  // namespace
}  // namespace host
