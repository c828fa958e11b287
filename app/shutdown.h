// Ending the program cleanly from outside: SIGTERM, SIGINT and SIGHUP ask the game to stop
// as closing its window does (the loops notice, the store commits, the exit status is 0),
// and a reader that closes standard output early ends the runner instead of killing it.
#pragma once

namespace tobira {

// Installs the stop handlers and ignores SIGPIPE (a write to a closed pipe then fails, and
// the runner notices). Call on the main thread, after the window backend has started: SDL
// installs handlers of its own, and these replace them. A stop signal that lands on another
// thread is passed on to the main one; a main thread that still has not ended 3 s after it
// (stuck in a call that no signal interrupts) is ended by that signal.
void InstallStopSignals();

// True once a stop signal has arrived.
[[nodiscard]] bool StopRequested();

}  // namespace tobira
