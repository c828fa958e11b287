/*
 * Checks the loading of the link addresses from settings.yaml and what a link control does when
 * that loading fails. LoadLinkSettings returns either all the links or nothing plus an error text
 * that names the file, line and key. The first two tests call it directly, on the shipped file and
 * on damaged copies of a small good one. The last runs a real engine on a temporary content
 * folder, to see the same error arrive in the log when a control is used.
 */
#include "flow/link_settings.h"

#include <gtest/gtest.h>

#include <fstream>

#include "app/game_registry.h"
#include "host/engine.h"
#include "host/registry.h"
#include "platform/headless/headless_backend.h"
#include "tests/support/temp_dir.h"

namespace tobira::testing {
namespace {

constexpr const char* kGoodLinks = R"(links:
  privacy_policy: {ja: "https://a.example/ja", en: "https://a.example/en"}
  forum: "https://a.example/forum"
  video: "https://a.example/video"
  twitter: "https://a.example/tw"
  facebook: "https://a.example/fb"
  developer_apps: "http://a.example/apps"
  review: "https://a.example/review"
)";

// Replaces the first match only. `from` must occur in `s`: otherwise find gives npos and replace
// throws std::out_of_range.
std::string Replace(std::string s, const std::string& from, const std::string& to) {
  s.replace(s.find(from), from.size(), to);
  return s;
}

TEST(LinkSettings, TheShippedAddressesAreAllWebAddresses) {
  std::string error;
  auto links = LoadLinkSettings(std::string(TOBIRA_CONTENT_DIR) + "/settings.yaml", &error);
  ASSERT_TRUE(links) << error;
  // rfind from position 0 can match only at the start, so this is a prefix test, stricter than the
  // loader because http fails it.
  for (const std::string* url : {&links->privacy_policy_ja, &links->privacy_policy_en, &links->forum, &links->video,
                                 &links->twitter, &links->facebook, &links->developer_apps, &links->review})
    EXPECT_EQ(url->rfind("https://", 0), 0U) << *url;
  EXPECT_NE(links->privacy_policy_ja, links->privacy_policy_en);
}

TEST(LinkSettings, ABadEntryIsNamedWithItsFileLineAndKey) {
  struct Case {
    std::string text;
    std::string expected;
  } cases[] = {
      {kGoodLinks, ""},
      {Replace(kGoodLinks, "  forum: \"https://a.example/forum\"\n", ""), "settings.yaml:2: links.forum is missing"},
      {Replace(kGoodLinks, "https://a.example/fb", "javascript:alert(1)"),
       "settings.yaml:6: links.facebook \"javascript:alert(1)\" is not an http or https address"},
      {Replace(kGoodLinks, "https://a.example/video", "file:///etc/passwd"), "links.video \"file:///etc/passwd\""},
      {Replace(kGoodLinks, "{ja: \"https://a.example/ja\", ", "{"), "links.privacy_policy.ja is missing"},
      {"ads: {}\n", "the `links:` map is missing"},
      {"links: [unclosed\n", "settings.yaml:2:"},
  };
  for (const auto& c : cases) {
    TempDir dir;
    std::ofstream(dir / "settings.yaml") << c.text;
    std::string error;
    auto links = LoadLinkSettings(dir / "settings.yaml", &error);
    if (c.expected.empty()) {
      EXPECT_TRUE(links) << error;
    } else {
      EXPECT_FALSE(links);
      EXPECT_NE(error.find(c.expected), std::string::npos) << error;
    }
  }
}

// With broken settings a link control opens nothing: the settings error and the refused
// address both reach the error log, and the game goes on.
TEST(LinkSettings, BrokenSettingsOpenNothingAndSaySo) {
  TempDir content;
  std::filesystem::create_directories(content / "scenes");
  std::ofstream(content / "settings.yaml") << Replace(kGoodLinks, "https://a.example/tw", "ftp://a.example/tw");
  std::ofstream(content / "scenes/end.yaml")
      << "objects:\n  - {name: M, components: [FlagManager, GdManager, FadeManager, AudioManager]}\n"
         "  - {name: Notice}\n  - {name: Song, audio: {clip: none.ogg}}\n"
         "  - {name: E, components: [{MoveEnd: {Cover1: null, NetworkWindow: Notice, EndBGM: Song}}]}\n";
  // The engine holds pointers to the backend and the store, so both are declared before it and
  // destroyed after it.
  platform::HeadlessBackend backend(0.25);
  host::MemoryStore store;
  host::Engine engine(tobira::GameRegistry(), {&backend.audio(), &store, &backend.system()}, content.path());
  engine.log().set_echo(false);
  ASSERT_FALSE(engine.LoadSceneNow("end"));
  const host::TypeInfo* type = engine.registry().Find("MoveEnd");
  // One bad entry fails the whole load, so the control is left with an empty address, which is the
  // one refused below.
  type->FindOp("OnFollow")->handler(*engine.FindFirst(*type));
  EXPECT_TRUE(engine.log().Contains("links.twitter \"ftp://a.example/tw\" is not an http or https address"));
  EXPECT_TRUE(engine.log().Contains("refused to open \"\""));
}

}  // namespace
}  // namespace tobira::testing
