// The engine's error log: every line is kept for the runner's `log` command and tests,
// and echoed to stderr so a player's terminal shows it too.
#pragma once

#include <string>
#include <vector>

namespace host {

class ErrorLog {
 public:
  void Error(std::string line);
  [[nodiscard]] const std::vector<std::string>& lines() const { return lines_; }
  // Lines written since the last Drain (the runner's `log` answers these).
  std::vector<std::string> Drain();
  void set_echo(bool echo) { echo_ = echo; }
  [[nodiscard]] bool Contains(const std::string& needle) const;

 private:
  std::vector<std::string> lines_;
  std::size_t drained_ = 0;
  bool echo_ = true;
};

}  // namespace host
