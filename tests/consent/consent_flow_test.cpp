// The consent step and the test ads through the runner, from the splash, as a script drives
// the game: the country chosen as a player picks it, the outcome stored, and the ads asked for.
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>

#include "ads/banners.h"
#include "app/runner.h"
#include "app/startup.h"
#include "platform/headless/headless_backend.h"

namespace tobira::testing {
namespace {

using nlohmann::json;

// Each test plays a whole game from the splash, with the data folder as the link between one start
// and the next.
class ConsentFlow : public ::testing::Test {
 protected:
  // May be called twice in a test to act as a restart: the folder, and so the store, stays the
  // same while the game is built anew.
  void Start(Options options = {}) {
    // The banners are static and would outlive the game they were made in, so they are dropped
    // before the old engine goes.
    AdmobHeader::bannerView.reset();
    AdmobFooter::bannerView.reset();
    options.headless = true;
    options.data_dir = dir;
    std::string error;
    // The runner holds a reference to the game's engine and has to go first.
    runner.reset();
    game.reset();
    game = StartGame(options, backend, &error);
    ASSERT_NE(game, nullptr) << error;
    game->engine().log().set_echo(false);
    runner = std::make_unique<Runner>(game->engine(), backend, backend.step());
    game->AddRunnerCommands(*runner);
  }
  // The game is shut down while its engine still exists, and the folder is removed last, once
  // nothing has the store open.
  void TearDown() override {
    if (game) game->Shutdown();
    runner.reset();
    game.reset();
    std::filesystem::remove_all(dir);
  }
  json Run(const std::string& line) {
    auto out = runner->Execute(line);
    EXPECT_TRUE(out.has_value()) << line;
    return json::parse(out.value_or("null"));
  }
  // Demands exactly {"ok": true}, so it suits commands that answer with nothing more; `state`,
  // `ads` and `language` return data and go through Run.
  void RunAll(std::initializer_list<const char*> lines) {
    for (const char* l : lines) EXPECT_EQ(Run(l), json({{"ok", true}})) << l;
  }
  // The test's name is part of the path, so tests do not find each other's stored consent.
  std::string dir =
      ::testing::TempDir() + "/consent_flow_" + ::testing::UnitTest::GetInstance()->current_test_info()->name();
  platform::HeadlessBackend backend{0.25};
  std::unique_ptr<Game> game;
  std::unique_ptr<Runner> runner;
};

TEST_F(ConsentFlow, AListedCountryAgreesAndEveryAdAfterIsNonPersonalised) {
  Start();
  RunAll({"wait 3"});
  ASSERT_EQ(Run("state")["scene"], "gdpr");
  RunAll({"choose CountryList 166", "tap SelectButton", "tap AgreeButton", "wait 8"});  // 166: Norway
  const json state = Run("state");
  EXPECT_EQ(state["scene"], "title");
  EXPECT_EQ(state["consent"], json::array({true, true}));
  const json ads = Run("ads");
  // Without this check an empty list would let the loop below pass without having looked at a
  // single request.
  ASSERT_FALSE(ads["requests"].empty());
  for (const auto& r : ads["requests"]) EXPECT_EQ(r["extras"], json({{"npa", "1"}})) << r.dump();

  // The next start skips the consent scene: both flags were stored.
  Start();
  RunAll({"wait 3"});
  EXPECT_EQ(Run("state")["scene"], "title");
}

// Select is tapped without choosing a country, which leads to the title with no "npa" extra on the
// banner request. Fill off stops ads from showing, not from being asked for, so the requests are
// still listed.
TEST_F(ConsentFlow, FillOffLeavesTheScreenFreeOfAdsAndTheCommandsCheckTheirArguments) {
  Start();
  RunAll({"fill off", "wait 3", "tap SelectButton", "wait 8"});
  const json ads = Run("ads");
  EXPECT_EQ(ads["showing"], json::array());
  EXPECT_EQ(ads["requests"][1]["kind"], "banner");
  EXPECT_EQ(ads["requests"][1]["extras"], json::object());
  RunAll({"fill on banner"});
  EXPECT_EQ(Run("fill maybe").contains("error"), true);
  EXPECT_EQ(Run("fill on popup").contains("error"), true);
  EXPECT_EQ(Run("ads now").contains("error"), true);
  EXPECT_EQ(Run("choose CountryList 3").contains("error"), true) << "the title has no country list";
}

TEST_F(ConsentFlow, TheLanguageComesFromTheOptionAndTheRunnerAndLocalisesTheNextScene) {
  Options options;
  options.language = "zh_TW.UTF-8";
  options.device_model = "Sharp AQUOS R2";
  options.fullscreen = true;
  Start(options);
  EXPECT_EQ(game->engine().system().language(), host::Language::ChineseTraditional);
  EXPECT_EQ(game->engine().system().device_model(), "Sharp AQUOS R2");
  RunAll({"wait 3"});
  EXPECT_EQ(game->engine().Find("Heading")->text->text, "您居住的國家或地區");
  EXPECT_FALSE(game->engine().system().fullscreen()) << "the consent scene carries SysInfo";

  // The new language applies when a scene is loaded, so gdpr is loaded again before the heading is
  // read; the heading already on screen is not expected to change.
  EXPECT_EQ(Run("language ko_KR.UTF-8"), json({{"ok", true}, {"language", "Korean"}}));
  RunAll({"load gdpr", "frames 1"});
  EXPECT_EQ(game->engine().Find("Heading")->text->text, "거주 국가 또는 지역");
  EXPECT_EQ(Run("language").contains("error"), true);
}

}  // namespace
}  // namespace tobira::testing
