// The scripted runner: one command a line in, one JSON line out. Tests, tools and people
// drive the game with it, headless or in the window. Commands are listed in the README.
#pragma once

#include <fstream>
#include <functional>
#include <istream>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "host/backend.h"
#include "host/engine.h"

namespace tobira {

class Runner {
 public:
  using Args = std::vector<std::string>;
  using Command = std::function<nlohmann::ordered_json(const Args&)>;

  Runner(host::Engine& engine, host::Backend& backend, double step);

  // Runs one line; returns the JSON answer, or nothing for a blank line or a # comment.
  std::optional<std::string> Execute(const std::string& line);
  [[nodiscard]] bool quit() const { return quit_; }
  // Commands a subsystem adds (the test-ad service's `ads` and `fill`).
  void AddCommand(const std::string& name, Command command) { commands_[name] = std::move(command); }

  // Runs n frames through the backend, as the window's loop does.
  void RunFrames(long n);

  // The answer shapes tools rely on.
  nlohmann::ordered_json State() const;
  // State() with each set flag's name and meaning (`state meanings`), for a person reading.
  nlohmann::ordered_json StateWithMeanings() const;
  nlohmann::ordered_json Controls() const;

 private:
  // The rows of an open dropdown list, named "DROPDOWN:INDEX" as `controls` lists them.
  struct Row {
    std::string name;
    int index;
    std::string text;
    host::Rect rect;
  };
  [[nodiscard]] std::vector<Row> OpenListRows() const;
  // What the operation a control is bound to does, from the registry ("show stage 2").
  [[nodiscard]] std::string OpMeaning(const host::Binding& b) const;
  nlohmann::ordered_json Tap(const Args& a);
  nlohmann::ordered_json Call(const Args& a);
  nlohmann::ordered_json Choose(const Args& a);

  host::Engine& engine_;
  host::Backend& backend_;
  double step_;
  bool quit_ = false;
  std::size_t sounds_seen_ = 0;
  std::size_t urls_seen_ = 0;
  std::map<std::string, Command> commands_;
};

// The longest command line the runner reads; anything longer is answered with an error
// and only its first bytes are ever held.
inline constexpr std::size_t kMaxCommandBytes = std::size_t{64} * 1024;

// The next line of `in` into `line`, without its newline: at most kMaxCommandBytes + 1 bytes
// are kept (so that Execute can tell it is too long), the rest of a longer line is skipped.
// False at the end of the input.
bool ReadCommandLine(std::istream& in, std::string& line);

// Opens the script file at `path` for the runner; false with `error` saying why (a folder
// holds no commands).
bool OpenScript(const std::string& path, std::ifstream& file, std::string* error);

// A scene name is a name: letters, digits and underscores, never a path.
[[nodiscard]] bool IsSceneName(const std::string& name);

// Frame step used by the runner: the fixed step given, else 1/60 s.
inline constexpr double kDefaultStep = 1.0 / 60.0;
// The most one `frames` or `wait` runs: an hour of play at the default step, a few seconds
// of the runner's time. Longer runs are several commands.
inline constexpr long kMaxFrames = 216000;
inline constexpr double kMaxWaitSeconds = 3600;

}  // namespace tobira
