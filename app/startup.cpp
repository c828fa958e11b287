/*
 * Turns the command-line options into a running Game, then offers the loop and the commands that
 * drive it. StartGame opens the store first, hands it to the Game, which builds the engine on top
 * of it, and then fills in language, device model, platform and full screen before the first scene
 * loads, so that scene already sees them. Store and link-settings problems are logged and the
 * start goes on; an empty country table, a bad scene name or a failed scene load gives null and a
 * reason in `error`.
 */
#include "app/startup.h"

#include "ads/test_ads.h"
#include "app/game_registry.h"
#include "app/runner.h"
#include "app/shutdown.h"
#include "consent/country_table.h"
#include "flow/link_settings.h"
#include "host/locale.h"
#include "host/sqlite_store.h"
#include "platform/desktop/desktop_facts.h"

namespace tobira {

// The engine gets plain pointers to the store and to the backend's audio and system, so the
// backend must outlive the Game. store_ is declared before engine_ and is therefore destroyed
// after it; swapping the members would leave the engine with a dangling store.
Game::Game(std::unique_ptr<host::KeyValueStore> store, host::Backend& backend, const std::string& content_dir)
    : store_(std::move(store)) {
  engine_ = std::make_unique<host::Engine>(
      tobira::GameRegistry(), host::Services{&backend.audio(), store_.get(), &backend.system()}, content_dir);
}

void Game::RunWindowLoop(host::Backend& backend) {
  // Tested once a turn: a quit or stop signal that comes during Frame still lets that frame be
  // presented.
  while (!engine_->system().quit_requested() && !StopRequested()) {
    const double dt = backend.WaitNextFrame(*engine_);
    // A false answer leaves before Frame, so the game does not advance after the window has
    // closed. Shutdown is not called here; that is left to the caller.
    if (!backend.PollInput(*engine_)) break;
    engine_->Frame(dt);
    backend.Present(*engine_);
  }
}

namespace {
// `language TAG`, and the test-ad service's `ads` and `fill on|off [KIND]`.
void AddLanguageAndAdCommands(Runner& runner, host::Engine& engine) {
  using json = nlohmann::ordered_json;
  // The commands hold the engine by reference, so the runner must not run them after the Game is
  // gone.
  runner.AddCommand("language", [&engine](const Runner::Args& a) -> json {
    if (a.size() != 1) return json{{"error", "usage: language TAG (ja, ko, zh-Hant, zh_TW.UTF-8, en, ...)"}};
    const host::Language l = host::LanguageFromTag(a[0]);
    // Both the parsed language and the tag as typed are passed on.
    engine.system().SetLanguage(l, a[0]);
    return json{{"ok", true}, {"language", host::LanguageName(l)}};
  });
  runner.AddCommand("ads", [&engine](const Runner::Args& a) -> json {
    if (!a.empty()) return json{{"error", "usage: ads"}};
    return TestAdService::For(engine).Describe();
  });
  runner.AddCommand("fill", [&engine](const Runner::Args& a) -> json {
    using Fill = TestAdService::Fill;
    static const std::pair<const char*, Fill> kinds[] = {{"banner", Fill::Banner},
                                                         {"interstitial", Fill::Interstitial},
                                                         {"video", Fill::Video},
                                                         {"fallback", Fill::Fallback}};
    json usage{{"error", "usage: fill on|off [banner|interstitial|video|fallback]"}};  // not const: returned, so moved
    // The arguments exclude the command's own name: `fill off video` arrives as {"off", "video"},
    // and `fill on` as {"on"}, which switches all kinds together.
    if (a.empty() || a.size() > 2 || (a[0] != "on" && a[0] != "off")) return usage;
    TestAdService& ads = TestAdService::For(engine);
    const bool on = a[0] == "on";
    if (a.size() == 1) {
      ads.SetFillAll(on);
      return json{{"ok", true}};
    }
    for (const auto& [name, kind] : kinds)
      if (a[1] == name) {
        ads.SetFill(kind, on);
        return json{{"ok", true}};
      }
    // An unknown kind ends here with nothing changed.
    return usage;
  });
}
}  // namespace

void Game::AddRunnerCommands(Runner& runner) { AddLanguageAndAdCommands(runner, *engine_); }

void Game::Shutdown() { engine_->Quit(); }

namespace {
// The SQLite store in the data folder; a memory store when no file can be used, so the
// game still runs (and says that progress will not be kept).
std::unique_ptr<host::KeyValueStore> OpenStore(const Options& options, std::vector<std::string>& problems) {
  const auto folder = host::DataDir(options.data_dir);
  if (!folder) {
    problems.emplace_back(
        "no data folder (set HOME, XDG_DATA_HOME or --data-dir); progress will not be kept after this run");
    return std::make_unique<host::MemoryStore>("there is no data folder to keep it in");
  }
  auto opened = host::SqliteStore::Open(*folder + "/" + host::kStoreFileName);
  // This replaces the caller's list instead of adding to it. Problems may be present even when the
  // store opened, and StartGame logs them either way.
  problems = std::move(opened.problems);
  if (!opened.store)
    return std::make_unique<host::MemoryStore>("the store file cannot be used" +
                                               (problems.empty() ? std::string() : " (" + problems.back() + ")"));
  // The move is needed: a member of a local is not moved implicitly on return, and a unique_ptr
  // cannot be copied.
  return std::move(opened.store);
}
}  // namespace

host::WindowConfig WindowConfigFor(const Options& options) {
  return {.content_dir = ContentDir(options), .fullscreen = options.fullscreen, .scripted = options.script.has_value()};
}

std::unique_ptr<Game> StartGame(const Options& options, host::Backend& backend, std::string* error) {
  std::vector<std::string> store_problems;
  auto store = OpenStore(options, store_problems);
  // Taken before the store is moved into the Game; the object itself stays where it is, so the
  // pointer remains good. It is null for a memory store.
  auto* sqlite = dynamic_cast<host::SqliteStore*>(store.get());
  auto game = std::make_unique<Game>(std::move(store), backend, ContentDir(options));
  if (sqlite) sqlite->set_log(&game->engine().log());
  // The log belongs to the engine, which did not exist while the store was being opened, so the
  // problems waited in the vector until now.
  for (auto& line : store_problems) game->engine().log().Error(std::move(line));
  host::SystemServices& sys = game->engine().system();
  if (CountryTable::Shared().size() == 0) {
    *error = CountryTable::SharedError();
    return nullptr;
  }
  const platform::DesktopFacts desktop;
  const host::SystemFacts& facts = desktop;
  const host::SystemLanguage language =
      options.language ? host::SystemLanguage{host::LanguageFromTag(*options.language), *options.language}
                       : facts.PlayerLanguage();
  sys.SetLanguage(language.language, language.tag);
  sys.SetDeviceModel(options.device_model ? *options.device_model : facts.DeviceModel());
  if (options.platform) sys.SetPlatform(*options.platform);
  // Without the option the current full-screen state is left alone, not switched off.
  if (options.fullscreen) sys.SetFullscreen(true);
  // The settings are read when first needed (a link, the test ads); a file that is missing
  // or wrong is said at start, once.
  std::string settings_problem;
  (void)LinksFor(game->engine().content_dir(), &settings_problem);
  if (!settings_problem.empty()) game->engine().log().Error(settings_problem);
  // Checked before the load, so text such as "../x" never reaches LoadSceneNow as a name.
  if (!IsSceneName(options.first_scene)) {
    *error = "no scene \"" + options.first_scene + "\": a scene is named by letters, digits and underscores";
    return nullptr;
  }
  if (auto err = game->engine().LoadSceneNow(options.first_scene)) {
    *error = *err;
    return nullptr;
  }
  return game;
}

}  // namespace tobira
