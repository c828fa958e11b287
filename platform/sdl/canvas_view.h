// Where the 1080 x 1920 canvas sits in a window of any size: one uniform scale, centred,
// with bars on the long side. Drawing maps canvas rectangles to pixels through it and
// input maps pixels back to the canvas.
#pragma once

#include <cmath>

#include "host/geometry.h"

namespace platform {

struct PixelRect {
  int x = 0, y = 0, w = 0, h = 0;
  friend bool operator==(const PixelRect&, const PixelRect&) = default;
};

struct CanvasView {
  float scale = 1;                   // pixels per canvas unit
  float offset_x = 0, offset_y = 0;  // pixel position of the canvas's top-left corner

  // The largest canvas that fits `pixel_w` x `pixel_h`, centred.
  static CanvasView Fit(int pixel_w, int pixel_h) {
    CanvasView v;
    const float sx = static_cast<float>(pixel_w) / host::kCanvasWidth;
    const float sy = static_cast<float>(pixel_h) / host::kCanvasHeight;
    v.scale = sx < sy ? sx : sy;
    if (!(v.scale > 0)) v.scale = 1;
    v.offset_x = std::floor((static_cast<float>(pixel_w) - host::kCanvasWidth * v.scale) / 2);
    v.offset_y = std::floor((static_cast<float>(pixel_h) - host::kCanvasHeight * v.scale) / 2);
    return v;
  }

  // Edges are rounded separately, so neighbouring rectangles meet without gaps.
  [[nodiscard]] PixelRect ToPixels(const host::Rect& r) const {
    const int x0 = static_cast<int>(std::lround(offset_x + r.x * scale));
    const int y0 = static_cast<int>(std::lround(offset_y + r.y * scale));
    const int x1 = static_cast<int>(std::lround(offset_x + (r.x + r.w) * scale));
    const int y1 = static_cast<int>(std::lround(offset_y + (r.y + r.h) * scale));
    return {x0, y0, x1 - x0, y1 - y0};
  }
  [[nodiscard]] host::Vec2 ToCanvas(float px, float py) const {
    return {(px - offset_x) / scale, (py - offset_y) / scale};
  }
  [[nodiscard]] PixelRect canvas_pixels() const { return ToPixels(host::CanvasRect()); }
};

}  // namespace platform
