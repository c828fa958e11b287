/*
 * Turns the state passed in into one wait; nothing is kept between calls.
 */
#include "platform/sdl/frame_pacing.h"

#include <algorithm>

namespace platform {

PacePlan PlanNextFrame(const PaceState& s) {
  if (s.busy || s.display_changed || s.pointer_held) return {kActiveFrameSeconds, false};
  double interval = kIdleFrameSeconds;
  // Due in 0.1 s waits 0.1; due now waits 1/60.
  if (s.next_due_in >= 0) interval = std::clamp(s.next_due_in, kActiveFrameSeconds, kIdleFrameSeconds);
  return {interval, true};
}

}  // namespace platform
