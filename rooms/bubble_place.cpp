#include "rooms/bubble_place.h"

#include <algorithm>
#include <cmath>
#include <tuple>

namespace tobira {

namespace {

constexpr float kGap = 24;

float Covered(const host::Rect& r, const std::vector<host::Rect>& others) {
  float area = 0;
  for (const auto& o : others) {
    const host::Rect i = r.intersect(o);
    area += i.w * i.h;
  }
  return area;
}

}  // namespace

host::Vec2 PlaceBubble(const BubbleGround& g) {
  const host::Rect& c = g.canvas;
  // Within the view's sides where it fits: a line out to the screen's edge reads as the
  // frame's, not the view's.
  const host::Rect& sides = g.view.w >= g.size.x ? g.view : c;
  const float left = std::clamp(g.spot.x + g.spot.w / 2 - g.size.x / 2, sides.x, sides.x + sides.w - g.size.x);
  const float above = g.spot.y - kGap - g.size.y;
  const float below = g.spot.y + g.spot.h + kGap;
  std::vector<float> tops = g.below_first ? std::vector<float>{below, above} : std::vector<float>{above, below};
  for (const auto& k : g.keep_clear) {
    tops.push_back(k.y + k.h + kGap);
    tops.push_back(k.y - kGap - g.size.y);
  }
  const float preferred = tops.front();
  // (keep_clear covered, the spot covered, rather_clear covered, distance from the preferred place)
  using Score = std::tuple<float, float, float, float>;
  float best_top = std::clamp(preferred, c.y, c.y + c.h - g.size.y);
  Score best{};
  bool first = true;
  for (float t : tops) {
    const float top = std::clamp(t, c.y, c.y + c.h - g.size.y);
    const host::Rect r{left, top, g.size.x, g.size.y};
    const Score s{Covered(r, g.keep_clear), Covered(r, {g.spot}), Covered(r, g.rather_clear),
                  std::fabs(top - preferred)};
    if (first || s < best) {
      best = s;
      best_top = top;
      first = false;
    }
  }
  return {left, best_top};
}

}  // namespace tobira
