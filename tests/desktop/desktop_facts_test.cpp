/*
 * Checks how the desktop finds the player's language and the device's name. A locale tag is picked
 * from environment variables, a product name is read from a file, and DesktopFacts answers both
 * through the host::SystemFacts interface. The environment comes in as a function and the firmware
 * file as a path, so the tests depend on neither the real variables nor the machine's own file.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <map>

#include "platform/desktop/desktop_facts.h"

namespace platform {
namespace {

// LC_ALL beats LC_MESSAGES, which beats LANG; LANGUAGE then replaces the result unless the locale
// is C. With LANGUAGE alone the locale defaults to C, so "ja" is ignored.
TEST(SystemLocaleTag, FollowsThePosixOrderWithLanguageAsAList) {
  using Env = std::map<std::string, std::string>;
  struct Case {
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
      if (it == c.env.end() || it->second.empty()) return std::nullopt;
      return it->second;
    };
    EXPECT_EQ(SystemLocaleTag(env), c.tag);
    const host::SystemLanguage l = SystemLanguageFromEnvironment(env);
    EXPECT_EQ(l.tag, c.tag);
    EXPECT_EQ(l.language, host::LanguageFromTag(c.tag));
  }
}

TEST(ReadDeviceModel, TrimsTheProductNameAndIsEmptyWithoutTheFile) {
  const std::string file = ::testing::TempDir() + "/locale_test_product_name";
  // The temporary stream closes at the end of the statement, so the text is on disk before the
  // read.
  std::ofstream(file) << "  Sharp AQUOS R2 \n";
  EXPECT_EQ(ReadDeviceModel(file), "Sharp AQUOS R2");
  std::remove(file.c_str());
  EXPECT_EQ(ReadDeviceModel(file), "");
}

// The startup asks through the host's interface; the desktop answers from its readers.
TEST(DesktopFacts, AnswersFromTheEnvironmentAndTheFirmware) {
  const std::string file = ::testing::TempDir() + "/desktop_facts_test_product_name";
  std::ofstream(file) << "ThinkPad X1\n";
  const DesktopFacts desktop(
      [](const char* name) -> std::optional<std::string> {
        if (std::string(name) == "LANG") return "ko_KR.UTF-8";
        return std::nullopt;
      },
      file);
  const host::SystemFacts& facts = desktop;
  EXPECT_EQ(facts.PlayerLanguage().language, host::Language::Korean);
  EXPECT_EQ(facts.PlayerLanguage().tag, "ko_KR.UTF-8");
  EXPECT_EQ(facts.DeviceModel(), "ThinkPad X1");
  // Removed only after the last question, since the model may be read on demand.
  std::remove(file.c_str());
}

}  // namespace
}  // namespace platform
