// The runner's commands: the input is a script, one command a line, run against the game
// as `tobira --headless` starts it (the splash first), with a memory store. Each input may
// run a bounded number of frames: past that the backend reports the window closed, which
// ends the run as quitting would, so a long `wait` costs time but never hangs the fuzzer.
#include <cstddef>
#include <cstdint>
#include <sstream>

#include "app/options.h"
#include "app/runner.h"
#include "app/startup.h"
#include "host/scene_loader.h"
#include "host/store.h"
#include "platform/headless/headless_backend.h"

namespace {

constexpr long kFramesPerInput = 2000;
constexpr int kLinesPerInput = 64;

class BoundedBackend : public platform::HeadlessBackend {
 public:
  bool PollInput(host::Engine& engine) override {
    return ++frames_ <= kFramesPerInput && HeadlessBackend::PollInput(engine);
  }

 private:
  long frames_ = 0;
};

}  // namespace

// Every input starts the game afresh, but the scene files it loads are the same each time:
// each is parsed once, for the first input that loads it, and its document kept for the rest.
extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** /*argv*/) {
  host::KeepParsedSceneFiles(64);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  BoundedBackend backend;
  tobira::Game game(std::make_unique<host::MemoryStore>(), backend, tobira::ContentDir({}));
  game.engine().log().set_echo(false);
  if (game.engine().LoadSceneNow(tobira::Options{}.first_scene)) return 0;
  tobira::Runner runner(game.engine(), backend, tobira::kDefaultStep);
  game.AddRunnerCommands(runner);
  std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
  int lines = 0;
  for (std::string line; !runner.quit() && lines < kLinesPerInput && std::getline(in, line); ++lines)
    (void)runner.Execute(line);
  game.Shutdown();
  return 0;
}
