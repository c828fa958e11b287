// Starting the game the same way for the window, the runner and tests: services, store,
// engine, and the first scene, so the managers it creates survive into later scenes.
#pragma once

#include <memory>
#include <string>

#include "app/content_dir.h"
#include "app/options.h"
#include "host/backend.h"
#include "host/engine.h"
#include "host/store.h"
#include "host/window_config.h"

namespace tobira {

class Runner;

class Game {
 public:
  Game(std::unique_ptr<host::KeyValueStore> store, host::Backend& backend, const std::string& content_dir);
  host::Engine& engine() { return *engine_; }
  host::KeyValueStore& store() { return *store_; }
  // The window's loop: poll, frame, present, pace; until the player closes the window or
  // quits, or a stop signal arrives.
  void RunWindowLoop(host::Backend& backend);
  void AddRunnerCommands(Runner& runner);
  // Tells the game the run ends, then commits what it and the last frame wrote, so closing
  // never loses a save.
  void Shutdown();

 private:
  std::unique_ptr<host::KeyValueStore> store_;
  std::unique_ptr<host::Engine> engine_;
};

// What the window is opened with, from the command line: the content folder, full screen,
// and whether a script drives the game.
host::WindowConfig WindowConfigFor(const Options& options);

// Opens the store, applies the options to the system services, loads the first scene.
std::unique_ptr<Game> StartGame(const Options& options, host::Backend& backend, std::string* error);

}  // namespace tobira
