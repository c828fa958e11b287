// How long the window waits before the next frame. While something moves (a fade, a tween,
// a routine, a picture that changes frame to frame, a finger held down) frames come at
// 60 a second; a still screen drops to a few frames a second and the wait ends early for
// input (the backend waits on the event queue) and for the next delayed call.
#pragma once

namespace platform {

inline constexpr double kActiveFrameSeconds = 1.0 / 60.0;
inline constexpr double kIdleFrameSeconds = 0.25;
// A frame never advances the game by more than this, so a window that was stopped for a
// while (dragged, minimised) does not jump ahead.
inline constexpr double kLongestFrameSeconds = 0.25;

struct PaceState {
  bool busy = false;             // the engine has routines, tweens or a load pending
  double next_due_in = -1;       // seconds to the next delayed call or destroy; -1: none
  bool display_changed = false;  // the last frame drew something else than the one before
  bool pointer_held = false;     // a long press may be under way
};

struct PacePlan {
  double interval;     // seconds from the start of the last frame to the next
  bool wake_on_input;  // end the wait at once when an event arrives
};

PacePlan PlanNextFrame(const PaceState& s);

}  // namespace platform
