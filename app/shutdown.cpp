#include "app/shutdown.h"

#include <pthread.h>
#include <unistd.h>

#include <csignal>
#include <initializer_list>

namespace tobira {

namespace {

volatile std::sig_atomic_t stop_requested = 0;
volatile std::sig_atomic_t stop_signal = 0;
pthread_t main_thread;

// How long the game has to wind down after a stop signal before it ends where it stands.
constexpr unsigned kGraceSeconds = 3;

void OnStop(int signal) {
  if (!stop_requested) {
    stop_requested = 1;
    stop_signal = signal;
    alarm(kGraceSeconds);
  }
  // The main thread runs the loops that notice the stop: woken from whatever call it waits
  // in (no SA_RESTART), it sees the flag at once.
  if (!pthread_equal(pthread_self(), main_thread)) pthread_kill(main_thread, signal);
}

// The main thread is stuck where no wake-up reaches (a call that retries on EINTR): the
// signal that asked for the stop ends the program as it would have without the handlers.
void OnGraceOver(int /*signal*/) {
  if (!stop_requested) return;
  static const char kLine[] = "tobira: still running 3 s after the stop signal; ending now\n";
  [[maybe_unused]] const ssize_t n = ::write(STDERR_FILENO, kLine, sizeof kLine - 1);
  std::signal(stop_signal, SIG_DFL);
  ::kill(::getpid(), stop_signal);
  ::_exit(128 + stop_signal);  // not reached: the signal ends the program first
}

}  // namespace

void InstallStopSignals() {
  main_thread = pthread_self();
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
