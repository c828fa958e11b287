// Stop signals end the game whatever it is doing: on whichever thread they land, and even
// when the main thread waits in a call that no signal interrupts.
#include <gtest/gtest.h>

#include <pthread.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <optional>
#include <string>
#include <thread>

#include "app/shutdown.h"

namespace tobira::testing {
namespace {

// A child process with the stop handlers installed (ended `grace` seconds after a stop
// signal it has not acted on), running `body(ready, go)`.
struct Child {
  pid_t pid = -1;
  int ready = -1;  // the child writes one byte here once it waits
  int go = -1;     // and may wait for one byte from here
};

template <typename Body>
Child Fork(unsigned grace, Body body) {
  int up[2], down[2];
  if (pipe(up) != 0 || pipe(down) != 0) return {};
  const pid_t pid = fork();
  if (pid == 0) {
    close(up[0]);
    close(down[1]);
    InstallStopSignals(grace);
    body(up[1], down[0]);
    _exit(3);  // the body never returns on its own
  }
  close(up[1]);
  close(down[0]);
  return {pid, up[0], down[1]};
}

void Ready(int fd) {
  const char byte = 'r';
  if (write(fd, &byte, 1) != 1) _exit(4);
}

// The main thread reading a pipe nobody writes, as the runner waits for its next command.
[[noreturn]] void WaitForCommands(int ready, bool retry_interrupted) {
  int quiet[2];
  if (pipe(quiet) != 0) _exit(5);
  Ready(ready);
  char byte;
  while (true) {
    if (!retry_interrupted && StopRequested()) _exit(0);  // the loop's own check
    (void)read(quiet[0], &byte, 1);
  }
}

// The child's wait status once it has ended, or nothing when it is still running at the deadline.
std::optional<int> WaitForExit(pid_t pid, std::chrono::seconds deadline) {
  const auto until = std::chrono::steady_clock::now() + deadline;
  int status = 0;
  while (std::chrono::steady_clock::now() < until) {
    if (waitpid(pid, &status, WNOHANG) == pid) return status;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return std::nullopt;
}

TEST(StopSignals, EndTheGameOnAnyThreadWhateverTheMainThreadWaitsFor) {
  struct Case {
    const char* what;
    int signal;
    bool from_other_thread;  // the signal lands on a thread that is not the main one
    bool stuck;              // the main thread retries its call whatever interrupts it
    bool clean;              // ends through the game's own loop, with status 0
  } cases[] = {
      {"SIGTERM on the main thread", SIGTERM, false, false, true},
      {"SIGINT on another thread", SIGINT, true, false, true},
      {"SIGHUP on another thread", SIGHUP, true, false, true},
      {"SIGTERM while stuck", SIGTERM, false, true, false},
      {"SIGHUP on another thread while stuck", SIGHUP, true, true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // A game that ends on its own has all the time a loaded machine needs, so only its own
    // loop can end it; a stuck one is left the shortest grace.
    const unsigned grace = c.clean ? kMaxStopGraceSeconds : 1;
    const Child child = Fork(grace, [&c](int ready, int go) {
      if (c.from_other_thread)
        std::thread([&c, go] {
          // A thread of the game's own (audio, say) that takes the signal itself, once the
          // main thread waits.
          char byte;
          if (read(go, &byte, 1) == 1) pthread_kill(pthread_self(), c.signal);
          while (true) pause();
        }).detach();
      WaitForCommands(ready, c.stuck);
    });
    ASSERT_GT(child.pid, 0);
    char byte;
    ASSERT_EQ(read(child.ready, &byte, 1), 1);
    if (c.from_other_thread) {
      ASSERT_EQ(write(child.go, "g", 1), 1);
    } else {
      kill(child.pid, c.signal);
    }
    const std::optional<int> ended = WaitForExit(child.pid, std::chrono::seconds(180));
    if (!ended) kill(child.pid, SIGKILL);
    ASSERT_TRUE(ended) << "the game never ended on the signal";
    const int status = *ended;
    close(child.ready);
    close(child.go);
    if (c.clean) {
      EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    } else {
      EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == c.signal) << status;
    }
  }
}

TEST(StopSignals, TheGraceIsAWholeNumberOfSecondsWithinBounds) {
  struct Case {
    const char* value;  // TOBIRA_STOP_GRACE_SECONDS, null when unset
    std::optional<unsigned> seconds;
  } cases[] = {
      {nullptr, kDefaultStopGraceSeconds},
      {"1", 1},
      {"45", 45},
      {"3600", 3600},
      {"0", std::nullopt},
      {"3601", std::nullopt},
      {"99999999999999999999999", std::nullopt},
      {"", std::nullopt},
      {"-5", std::nullopt},
      {" 5", std::nullopt},
      {"5s", std::nullopt},
      {"2.5", std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value ? c.value : "unset");
    std::string error;
    EXPECT_EQ(ParseStopGrace(c.value, &error), c.seconds);
    if (c.seconds) {
      EXPECT_EQ(error, "");
    } else {
      EXPECT_EQ(error, std::string("TOBIRA_STOP_GRACE_SECONDS=\"") + c.value +
                           "\": want a whole number of seconds from 1 to 3600");
    }
  }
}

}  // namespace
}  // namespace tobira::testing
