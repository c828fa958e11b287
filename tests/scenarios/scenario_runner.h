// A whole game on the headless backend, driven through the scripted runner as a player's
// script would be: the splash first (it keeps the managers), then the commands of a scene.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "app/runner.h"
#include "app/startup.h"
#include "platform/headless/headless_backend.h"
#include "tests/support/temp_dir.h"

namespace tobira::testing {

class Scenario : public ::testing::Test {
 protected:
  void SetUp() override {
    Options options;
    options.headless = true;
    options.data_dir = store_dir.path();
    std::string error;
    game = StartGame(options, backend, &error);
    ASSERT_NE(game, nullptr) << error;
    game->engine().log().set_echo(false);
    runner = std::make_unique<Runner>(game->engine(), backend, backend.step());
  }
  // Runs one runner line and returns its answer; an error answer fails the test.
  nlohmann::json Run(const std::string& line) {
    auto out = runner->Execute(line);
    EXPECT_TRUE(out.has_value()) << line;
    nlohmann::json answer = nlohmann::json::parse(out.value_or("null"));
    EXPECT_FALSE(answer.contains("error")) << line << ": " << answer.dump();
    return answer;
  }
  // The room with its first-play windows seen, the loading cover gone and the menu open.
  void OpenRoomMenu() {
    Run("flag 147 1");
    Run("flag 148 1");
    Run("load room1");
    Run("wait 3");
    Run("tap MenuButton");
    Run("wait 1");
  }
  // Whether the named object is shown (active itself), also when it is not a control.
  bool Shown(const std::string& name) {
    for (const auto& r : game->engine().roots())
      if (const host::SceneObject* o =
              host::FindInTree(*r, [&](const host::SceneObject& x) { return x.name() == name; }))
        return o->active_self();
    ADD_FAILURE() << "no object " << name;
    return false;
  }

  TempDir store_dir;  // a fresh store for every test, so no run sees another's saves
  platform::HeadlessBackend backend{1.0 / 60};
  std::unique_ptr<Game> game;
  std::unique_ptr<Runner> runner;
};

}  // namespace tobira::testing
