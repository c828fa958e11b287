#include "app/shutdown.h"

#include <pthread.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <initializer_list>

namespace tobira {

namespace {

volatile std::sig_atomic_t stop_requested = 0;
volatile std::sig_atomic_t stop_signal = 0;
pthread_t main_thread;
unsigned grace_seconds = kDefaultStopGraceSeconds;
// Written out before any signal can arrive: a handler may only write(), not format.
char grace_over_line[96];
int grace_over_length = 0;

void OnStop(int signal) {
  if (!stop_requested) {
    stop_requested = 1;
    stop_signal = signal;
    alarm(grace_seconds);
  }
  // The main thread runs the loops that notice the stop: woken from whatever call it waits
  // in (no SA_RESTART), it sees the flag at once.
  if (!pthread_equal(pthread_self(), main_thread)) pthread_kill(main_thread, signal);
}

// The main thread is stuck where no wake-up reaches (a call that retries on EINTR): the
// signal that asked for the stop ends the program as it would have without the handlers.
void OnGraceOver(int /*signal*/) {
  if (!stop_requested) return;
  [[maybe_unused]] const ssize_t n = ::write(STDERR_FILENO, grace_over_line, grace_over_length);
  std::signal(stop_signal, SIG_DFL);
  ::kill(::getpid(), stop_signal);
  ::_exit(128 + stop_signal);  // not reached: the signal ends the program first
}

}  // namespace

std::optional<unsigned> ParseStopGrace(const char* value, std::string* error) {
  if (value == nullptr) return kDefaultStopGraceSeconds;
  const std::string text(value);
  const auto refuse = [&] {
    *error = std::string(kStopGraceVariable) + "=\"" + text + "\": want a whole number of seconds from 1 to " +
             std::to_string(kMaxStopGraceSeconds);
    return std::nullopt;
  };
  if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos) return refuse();
  errno = 0;
  const unsigned long seconds = std::strtoul(value, nullptr, 10);
  if (errno != 0 || seconds < 1 || seconds > kMaxStopGraceSeconds) return refuse();
  return static_cast<unsigned>(seconds);
}

std::optional<unsigned> StopGraceFromEnvironment(std::string* error) {
  return ParseStopGrace(std::getenv(kStopGraceVariable), error);
}

void InstallStopSignals(unsigned seconds) {
  main_thread = pthread_self();
  grace_seconds = seconds;
  grace_over_length = std::snprintf(grace_over_line, sizeof grace_over_line,
                                    "tobira: still running %u s after the stop signal; ending now\n", seconds);
  struct sigaction stop {};
  stop.sa_handler = OnStop;
  sigemptyset(&stop.sa_mask);
  stop.sa_flags = 0;  // no SA_RESTART: a read waiting for the next command returns at once
  for (int s : {SIGTERM, SIGINT, SIGHUP}) sigaction(s, &stop, nullptr);
  struct sigaction grace {};
  grace.sa_handler = OnGraceOver;
  sigemptyset(&grace.sa_mask);
  sigaction(SIGALRM, &grace, nullptr);
  struct sigaction ignore {};
  ignore.sa_handler = SIG_IGN;
  sigemptyset(&ignore.sa_mask);
  sigaction(SIGPIPE, &ignore, nullptr);
}

bool StopRequested() { return stop_requested != 0; }

}  // namespace tobira
