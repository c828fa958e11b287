// tobira: picks a backend, loads the first scene, and runs the frame loop or the runner.
// However the run ends (the window closed, Quit from a dialog, the script done, a stop
// signal, standard output closed), the store commits and the exit status is 0.
#include <cstdio>
#include <fstream>
#include <iostream>
#include <memory>
#include <optional>

#include "app/options.h"
#include "app/runner.h"
#include "app/shutdown.h"
#include "app/startup.h"
#include "platform/headless/headless_backend.h"
#include "platform/window.h"

int main(int argc, char** argv) {
  std::string error;
  auto options = tobira::ParseOptions(argc, argv, &error);
  if (!options) {
    std::fprintf(stderr, "tobira: %s\n%s", error.c_str(), tobira::Usage().c_str());
    return 2;
  }
  if (options->help || options->version) {
    std::fputs((options->help ? tobira::Help(*options) : tobira::Version()).c_str(), stdout);
    return 0;
  }

  const std::optional<unsigned> stop_grace = tobira::StopGraceFromEnvironment(&error);
  if (!stop_grace) {
    std::fprintf(stderr, "tobira: %s\n", error.c_str());
    return 2;
  }

  std::unique_ptr<host::Backend> backend;
  if (options->headless) {
    backend = std::make_unique<platform::HeadlessBackend>(options->step);
  } else {
    backend = platform::MakeWindowBackend(tobira::WindowConfigFor(*options), &error);
    if (!backend) {
      std::fprintf(stderr, "tobira: cannot open the window: %s\n", error.c_str());
      return 1;
    }
  }

  tobira::InstallStopSignals(*stop_grace);
  auto game = tobira::StartGame(*options, *backend, &error);
  if (!game) {
    std::fprintf(stderr, "tobira: %s\n", error.c_str());
    return 1;
  }

  if (options->headless || options->script) {
    tobira::Runner runner(game->engine(), *backend, options->step);
    game->AddRunnerCommands(runner);
    std::ifstream file;
    std::istream* in = &std::cin;
    if (options->script && *options->script != "-") {
      if (!tobira::OpenScript(*options->script, file, &error)) {
        std::fprintf(stderr, "tobira: %s\n", error.c_str());
        return 1;
      }
      in = &file;
    }
    for (std::string line; !runner.quit() && !tobira::StopRequested() && tobira::ReadCommandLine(*in, line);) {
      if (auto answer = runner.Execute(line)) std::cout << *answer << std::endl;
      if (!std::cout) break;  // the reader has gone: nobody hears the answers any more
    }
    game->Shutdown();
    return 0;
  }

  game->RunWindowLoop(*backend);
  game->Shutdown();
  return 0;
}
