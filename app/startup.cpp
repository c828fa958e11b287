#include "app/startup.h"

#include <cstdlib>

#include "app/runner.h"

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

std::unique_ptr<Game> StartGame(const Options& options, host::Backend& backend, std::string* error) {
  auto store = std::make_unique<host::MemoryStore>();
  auto game = std::make_unique<Game>(std::move(store), backend, ContentDir(options));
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
