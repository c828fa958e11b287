// The game as a separate program for tests that need a real process: signals, pipes that
// close, exit statuses. Standard input and output are pipes; standard error goes to a file.
#pragma once

#include <sys/types.h>

#include <optional>
#include <string>
#include <vector>

#include "tests/support/wait.h"

namespace tobira::testing {

class ChildProcess {
 public:
  // Starts `args[0]` with the rest as its arguments, `env` added to this environment
  // ("NAME=value" each, in place of this environment's of that name), standard error
  // written to `stderr_path`.
  ChildProcess(const std::vector<std::string>& args, const std::vector<std::string>& env,
               const std::string& stderr_path);
  ~ChildProcess();
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  [[nodiscard]] bool started() const { return pid_ > 0; }
  // Writes to the child's standard input; false when it cannot.
  bool Write(const std::string& text);
  void CloseInput();
  // The next line of standard output, or nothing when it ends or `seconds` pass first.
  std::optional<std::string> ReadLine(double seconds = kGenerousSeconds);
  void CloseOutput();
  void Signal(int signal);
  // Waits for the child to end; its wait status, or nothing after `seconds` (then killed).
  std::optional<int> Wait(double seconds = kGenerousSeconds);

 private:
  pid_t pid_ = -1;
  int in_ = -1, out_ = -1;
  std::string buffered_;
};

// "exited with 0", "killed by signal 13", ...: a wait status in words for test messages.
std::string DescribeStatus(std::optional<int> status);

}  // namespace tobira::testing
