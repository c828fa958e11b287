// Waiting in tests for what another thread or program does and cannot tell the test of
// (a file it writes, a process it starts): polled until it holds. The deadline is long
// enough for a loaded two-core machine under a sanitizer or an emulator; only a test that
// fails waits it out, and then says what never happened.
#pragma once

#include <chrono>
#include <thread>

namespace tobira::testing {

inline constexpr double kGenerousSeconds = 180;

// Whether `done()` held before `seconds` passed.
template <class Condition>
bool WaitUntil(Condition done, double seconds = kGenerousSeconds) {
  const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  while (!done()) {
    if (std::chrono::steady_clock::now() > until) return done();
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return true;
}

}  // namespace tobira::testing
