// Plain value types of the canvas: positions, sizes, rectangles and colours.
// The canvas is 1080 x 1920 (portrait phone); object positions are offsets of an object's
// centre from its parent's centre, x to the right, y up.
#pragma once

namespace host {

inline constexpr float kCanvasWidth = 1080.0F;
inline constexpr float kCanvasHeight = 1920.0F;

struct Vec3 {
  float x = 0, y = 0, z = 0;
  friend bool operator==(const Vec3&, const Vec3&) = default;
};

struct Vec2 {
  float x = 0, y = 0;
  friend bool operator==(const Vec2&, const Vec2&) = default;
};

// A rectangle in screen space of the canvas: origin top-left, y down, in canvas units.
struct Rect {
  float x = 0, y = 0, w = 0, h = 0;
  [[nodiscard]] bool empty() const { return w <= 0 || h <= 0; }
  [[nodiscard]] bool contains(float px, float py) const { return px >= x && py >= y && px < x + w && py < y + h; }
  [[nodiscard]] Rect intersect(const Rect& o) const;
  friend bool operator==(const Rect&, const Rect&) = default;
};

struct Color {
  float r = 1, g = 1, b = 1, a = 1;
  friend bool operator==(const Color&, const Color&) = default;
};

inline Rect Rect::intersect(const Rect& o) const {
  const float x0 = x > o.x ? x : o.x;
  const float y0 = y > o.y ? y : o.y;
  const float x1 = (x + w) < (o.x + o.w) ? (x + w) : (o.x + o.w);
  const float y1 = (y + h) < (o.y + o.h) ? (y + h) : (o.y + o.h);
  return {x0, y0, x1 > x0 ? x1 - x0 : 0, y1 > y0 ? y1 - y0 : 0};
}

inline Rect CanvasRect() { return {0, 0, kCanvasWidth, kCanvasHeight}; }

}  // namespace host
