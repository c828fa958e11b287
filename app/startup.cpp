#include "app/startup.h"

#include <cstdlib>

#include "app/runner.h"
#include "host/sqlite_store.h"

namespace tobira {

Game::Game(std::unique_ptr<host::KeyValueStore> store, host::Backend& backend, const std::string& content_dir)
    : store_(std::move(store)) {
  engine_ = std::make_unique<host::Engine>(host::GameRegistry(),
                                           host::Services{&backend.audio(), store_.get(), &backend.system()}, content_dir);
}

void Game::RunWindowLoop(host::Backend& backend) {
  while (!engine_->system().quit_requested()) {
    const double dt = backend.WaitNextFrame(*engine_);
    if (!backend.PollInput(*engine_)) break;
    engine_->Frame(dt);
    backend.Present(*engine_);
  }
}

void Game::AddRunnerCommands(Runner& /*runner*/) {}

void Game::Shutdown() { store_->Commit(); }

std::string ContentDir(const Options& options) {
  if (options.content_dir) return *options.content_dir;
  if (const char* env = std::getenv("TOBIRA_CONTENT"); env && *env) return env;
  return TOBIRA_CONTENT_DIR;
}

namespace {
// The SQLite store in the data folder; a memory store when no file can be used, so the
// game still runs (and says that progress will not be kept).
std::unique_ptr<host::KeyValueStore> OpenStore(const Options& options, std::vector<std::string>& problems) {
  const auto folder = host::DataDir(options.data_dir);
  if (!folder) {
    problems.emplace_back("no data folder (set HOME, XDG_DATA_HOME or --data-dir); progress will not be kept after this run");
    return std::make_unique<host::MemoryStore>();
  }
  auto opened = host::SqliteStore::Open(*folder + "/" + host::kStoreFileName);
  problems = std::move(opened.problems);
  if (!opened.store) return std::make_unique<host::MemoryStore>();
  return std::move(opened.store);
}
}  // namespace

std::unique_ptr<Game> StartGame(const Options& options, host::Backend& backend, std::string* error) {
  std::vector<std::string> store_problems;
  auto store = OpenStore(options, store_problems);
  auto* sqlite = dynamic_cast<host::SqliteStore*>(store.get());
  auto game = std::make_unique<Game>(std::move(store), backend, ContentDir(options));
  if (sqlite) sqlite->set_log(&game->engine().log());
  for (auto& line : store_problems) game->engine().log().Error(std::move(line));
  host::SystemServices& sys = game->engine().system();
  if (options.device_model) sys.SetDeviceModel(*options.device_model);
  if (options.platform) sys.SetPlatform(*options.platform);
  if (options.fullscreen) sys.SetFullscreen(true);
  if (auto err = game->engine().LoadSceneNow(options.first_scene)) {
    *error = *err;
    return nullptr;
  }
  return game;
}

}  // namespace tobira
