// The command line of `tobira`.
#pragma once

#include <optional>
#include <string>

namespace tobira {

struct Options {
  bool headless = false;
  std::optional<std::string> script;       // --script FILE ("-" is standard input)
  std::optional<std::string> data_dir;     // --data-dir DIR: where the store lives
  std::optional<std::string> content_dir;  // --content DIR
  std::optional<std::string> language;     // --language TAG (ja, ko, zh-Hant, en_US.UTF-8, ...)
  std::optional<std::string> device_model;
  std::optional<std::string> platform;  // --platform NAME (Android, Linux): what the game is told
  bool fullscreen = false;
  double step = 1.0 / 60.0;  // --step SECONDS: the runner's fixed frame time
  std::string first_scene = "splash";
  bool help = false;     // --help, -h: print Help() and end
  bool version = false;  // --version: print Version() and end
};

// Bounds of --step: a thousandth of a second to one second.
inline constexpr double kMinStep = 0.001;
inline constexpr double kMaxStep = 1;

// Parses argv (GNU style: `--name VALUE`, `--name=VALUE`, unambiguous abbreviations); on an
// error returns nothing and writes the reason to `error`, with the nearest option's name
// when an unknown one looks like a slip of the keyboard.
std::optional<Options> ParseOptions(int argc, char** argv, std::string* error);

// One line for a mistaken command line; --help's whole text; --version's line.
std::string Usage();
std::string Help(const Options& options);
std::string Version();

}  // namespace tobira
