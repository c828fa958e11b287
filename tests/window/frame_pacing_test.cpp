// Frame pacing: full pace while anything moves, a few frames a second otherwise, waking
// early for the next delayed call.
#include <gtest/gtest.h>

#include "platform/sdl/frame_pacing.h"

namespace platform {
namespace {

TEST(FramePacing, PlansTheNextFrame) {
  struct Case {
    const char* what;
    PaceState state;
    double interval;
    bool wake_on_input;
  } const cases[] = {
      {"still screen: idle pace", {}, kIdleFrameSeconds, true},
      {"a fade or tween runs", {.busy = true}, kActiveFrameSeconds, false},
      {"the picture changed last frame (a spinner)", {.display_changed = true}, kActiveFrameSeconds, false},
      {"a finger is held down (a long press may show the hints)", {.pointer_held = true}, kActiveFrameSeconds, false},
      {"a delayed call is due in 0.1 s: wake for it", {.next_due_in = 0.1}, 0.1, true},
      {"a delayed call far off: idle pace", {.next_due_in = 30}, kIdleFrameSeconds, true},
      {"a delayed call due now: no faster than full pace", {.next_due_in = 0}, kActiveFrameSeconds, true},
  };
  for (const auto& c : cases) {
    const PacePlan p = PlanNextFrame(c.state);
    EXPECT_DOUBLE_EQ(p.interval, c.interval) << c.what;
    EXPECT_EQ(p.wake_on_input, c.wake_on_input) << c.what;
  }
}

}  // namespace
}  // namespace platform
