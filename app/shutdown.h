// Ending the program cleanly from outside: SIGTERM, SIGINT and SIGHUP ask the game to stop
// as closing its window does (the loops notice, the store commits, the exit status is 0),
// and a reader that closes standard output early ends the runner instead of killing it.
#pragma once

namespace tobira {

// Installs the stop handlers and ignores SIGPIPE (a write to a closed pipe then fails, and
// the runner notices). Call after the window backend has started: SDL installs handlers of
// its own, and these replace them.
void InstallStopSignals();

// True once a stop signal has arrived.
[[nodiscard]] bool StopRequested();

}  // namespace tobira
