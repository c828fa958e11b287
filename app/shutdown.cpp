#include "app/shutdown.h"

#include <csignal>
#include <initializer_list>

namespace tobira {

namespace {

volatile std::sig_atomic_t stop_requested = 0;

void OnStop(int /*signal*/) { stop_requested = 1; }

}  // namespace

void InstallStopSignals() {
  struct sigaction stop {};
  stop.sa_handler = OnStop;
  sigemptyset(&stop.sa_mask);
  stop.sa_flags = 0;  // no SA_RESTART: a read waiting for the next command returns at once
  for (int s : {SIGTERM, SIGINT, SIGHUP}) sigaction(s, &stop, nullptr);
  struct sigaction ignore {};
  ignore.sa_handler = SIG_IGN;
  sigemptyset(&ignore.sa_mask);
  sigaction(SIGPIPE, &ignore, nullptr);
}

bool StopRequested() { return stop_requested != 0; }

}  // namespace tobira
