// Routines that run across frames, written as C++20 coroutines:
//   host::Routine Fade() { ...; co_yield host::kNextFrame; ... }
// A routine runs at once up to its first wait; the engine resumes it once per frame
// (step 5 of the frame) until it ends or its component is destroyed.
#pragma once

#include <coroutine>
#include <exception>
#include <utility>

namespace host {

struct NextFrame {};
inline constexpr NextFrame kNextFrame{};

class Routine {
 public:
  struct promise_type {
    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_never initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    std::suspend_always yield_value(NextFrame) noexcept { return {}; }
    void return_void() noexcept {}
    void unhandled_exception() { std::terminate(); }
  };

  Routine() = default;
  explicit Routine(std::coroutine_handle<promise_type> h) : h_(h) {}
  Routine(Routine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      reset();
      h_ = std::exchange(o.h_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() { reset(); }

  [[nodiscard]] bool done() const { return !h_ || h_.done(); }
  void resume() {
    if (!done()) h_.resume();
  }

 private:
  void reset() {
    if (h_) h_.destroy();
    h_ = {};
  }
  std::coroutine_handle<promise_type> h_;
};

}  // namespace host
