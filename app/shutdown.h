// Ending the program cleanly from outside: SIGTERM, SIGINT and SIGHUP ask the game to stop
// as closing its window does (the loops notice, the store commits, the exit status is 0),
// and a reader that closes standard output early ends the runner instead of killing it.
#pragma once

#include <optional>
#include <string>

namespace tobira {

// How long the game has to wind down after a stop signal before it is ended where it
// stands. A slow machine (an emulator, a sanitizer build) may need longer to commit the
// store: TOBIRA_STOP_GRACE_SECONDS raises it.
inline constexpr unsigned kDefaultStopGraceSeconds = 3;
inline constexpr unsigned kMaxStopGraceSeconds = 3600;
inline constexpr char kStopGraceVariable[] = "TOBIRA_STOP_GRACE_SECONDS";

// The grace that `value` (TOBIRA_STOP_GRACE_SECONDS's text, null when unset) asks for: the
// default when unset, else a whole number of seconds from 1 to kMaxStopGraceSeconds. Any
// other text returns nothing and writes the reason to `error`.
std::optional<unsigned> ParseStopGrace(const char* value, std::string* error);
// The same for the environment's TOBIRA_STOP_GRACE_SECONDS.
std::optional<unsigned> StopGraceFromEnvironment(std::string* error);

// Installs the stop handlers and ignores SIGPIPE (a write to a closed pipe then fails, and
// the runner notices). Call on the main thread, after the window backend has started: SDL
// installs handlers of its own, and these replace them. A stop signal that lands on another
// thread is passed on to the main one; a main thread that still has not ended
// `grace_seconds` after it (stuck in a call that no signal interrupts) is ended by that
// signal.
void InstallStopSignals(unsigned grace_seconds = kDefaultStopGraceSeconds);

// True once a stop signal has arrived.
[[nodiscard]] bool StopRequested();

}  // namespace tobira
