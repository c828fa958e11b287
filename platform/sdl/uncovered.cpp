#include "platform/sdl/uncovered.h"

namespace platform {

namespace {
// Adds to `out` what is left of `r` outside `cut`: up to four bands, above, below, left
// and right of it.
void Subtract(const SDL_Rect& r, const SDL_Rect& cut, std::vector<SDL_Rect>* out) {
  SDL_Rect overlap;
  if (!SDL_IntersectRect(&r, &cut, &overlap)) {
    out->push_back(r);
    return;
  }
  const int r_bottom = r.y + r.h, o_bottom = overlap.y + overlap.h;
  if (overlap.y > r.y) out->push_back({r.x, r.y, r.w, overlap.y - r.y});
  if (o_bottom < r_bottom) out->push_back({r.x, o_bottom, r.w, r_bottom - o_bottom});
  if (overlap.x > r.x) out->push_back({r.x, overlap.y, overlap.x - r.x, overlap.h});
  const int r_right = r.x + r.w, o_right = overlap.x + overlap.w;
  if (o_right < r_right) out->push_back({o_right, overlap.y, r_right - o_right, overlap.h});
}
}  // namespace

std::vector<SDL_Rect> Uncovered(const SDL_Rect& area, const std::vector<SDL_Rect>& covers) {
  std::vector<SDL_Rect> parts;
  if (area.w <= 0 || area.h <= 0) return parts;
  parts.push_back(area);
  std::vector<SDL_Rect> next;
  for (const SDL_Rect& cut : covers) {
    if (cut.w <= 0 || cut.h <= 0) continue;
    next.clear();
    for (const SDL_Rect& p : parts) Subtract(p, cut, &next);
    parts.swap(next);
    if (parts.empty()) break;
  }
  return parts;
}

}  // namespace platform
