// The canvas in windows of every shape: one scale, centred, bars on the long side, and
// pixels map back to the same canvas point.
#include <gtest/gtest.h>

#include "platform/sdl/canvas_view.h"

namespace platform {
namespace {

TEST(CanvasView, FitsAndCentresTheCanvas) {
  struct Case {
    const char* what;
    int w, h;
    PixelRect canvas;
  } const cases[] = {
      {"exact size", 1080, 1920, {0, 0, 1080, 1920}},
      {"half size", 540, 960, {0, 0, 540, 960}},
      {"a wide window: bars left and right", 1920, 1080, {656, 0, 608, 1080}},
      {"a tall window: bars above and below", 1080, 2400, {0, 240, 1080, 1920}},
      {"a high-density window: twice the pixels", 2160, 3840, {0, 0, 2160, 3840}},
  };
  for (const auto& c : cases) EXPECT_EQ(CanvasView::Fit(c.w, c.h).canvas_pixels(), c.canvas) << c.what;
}

TEST(CanvasView, PixelsMapBackToTheCanvas) {
  const CanvasView v = CanvasView::Fit(1920, 1080);
  const PixelRect px = v.ToPixels({270, 480, 540, 960});
  const host::Vec2 top_left = v.ToCanvas(static_cast<float>(px.x), static_cast<float>(px.y));
  EXPECT_NEAR(top_left.x, 270, 1);
  EXPECT_NEAR(top_left.y, 480, 1);
  const host::Vec2 in_bar = v.ToCanvas(10, 10);
  EXPECT_LT(in_bar.x, 0) << "a click in the bar lies outside the canvas, so it taps nothing";
}

TEST(CanvasView, NeighbouringRectanglesMeetWithoutGaps) {
  const CanvasView v = CanvasView::Fit(733, 1303);  // a scale with awkward fractions
  const PixelRect a = v.ToPixels({0, 100.3F, 1080, 200.2F});
  const PixelRect b = v.ToPixels({0, 300.5F, 1080, 50});
  EXPECT_EQ(a.y + a.h, b.y);
}

}  // namespace
}  // namespace platform
