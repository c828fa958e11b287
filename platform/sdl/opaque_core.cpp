#include "platform/sdl/opaque_core.h"

#include <algorithm>
#include <vector>

namespace platform {

namespace {
constexpr int kBlock = 8;  // pixels tested at once: most runs are long

// The first x from `from` on whose pixel is not fully opaque, or `w`.
int OpaqueTo(const Uint32* row, int from, int w, Uint32 amask) {
  int x = from;
  for (; x + kBlock <= w; x += kBlock) {
    Uint32 all = amask;
    for (int k = 0; k < kBlock; ++k) all &= row[x + k];
    if (all != amask) break;
  }
  while (x < w && (row[x] & amask) == amask) ++x;
  return x;
}

// The first x of the run of fully opaque pixels that ends at `to` (exclusive).
int OpaqueFrom(const Uint32* row, int to, Uint32 amask) {
  int x = to;
  for (; x - kBlock >= 0; x -= kBlock) {
    Uint32 all = amask;
    for (int k = 1; k <= kBlock; ++k) all &= row[x - k];
    if (all != amask) break;
  }
  while (x > 0 && (row[x - 1] & amask) == amask) --x;
  return x;
}
}  // namespace

SDL_Rect OpaqueCore(const SDL_Surface* s) {
  if (!s || s->w <= 0 || s->h <= 0) return {};
  const Uint32 amask = s->format->Amask;
  if (amask == 0) return {0, 0, s->w, s->h};
  if (s->format->BytesPerPixel != 4) return {};
  const int cx = s->w / 2, cy = s->h / 2;
  // Each row's run of opaque pixels through the middle column (empty where it is not opaque).
  std::vector<int> left(static_cast<std::size_t>(s->h)), right(static_cast<std::size_t>(s->h));
  for (int y = 0; y < s->h; ++y) {
    const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) +
                                                      static_cast<std::ptrdiff_t>(y) * s->pitch);
    const bool through = (row[cx] & amask) == amask;
    left[y] = through ? OpaqueFrom(row, cx, amask) : cx;
    right[y] = through ? OpaqueTo(row, cx, s->w, amask) : cx;
  }
  if (right[cy] == left[cy]) return {};
  // Across: the middle row's run, and the rows above and below whose runs hold it.
  const int l = left[cy], r = right[cy];
  int top = cy, bottom = cy + 1;
  while (top > 0 && left[top - 1] <= l && right[top - 1] >= r) --top;
  while (bottom < s->h && left[bottom] <= l && right[bottom] >= r) ++bottom;
  const SDL_Rect across{l, top, r - l, bottom - top};
  // Down: the middle column's run, as wide as its narrowest row.
  int t = cy, b = cy + 1;
  while (t > 0 && right[t - 1] > left[t - 1]) --t;
  while (b < s->h && right[b] > left[b]) ++b;
  const int dl = *std::max_element(left.begin() + t, left.begin() + b);
  const int dr = *std::min_element(right.begin() + t, right.begin() + b);
  const SDL_Rect down{dl, t, dr - dl, b - t};
  return static_cast<long long>(down.w) * down.h > static_cast<long long>(across.w) * across.h ? down : across;
}

}  // namespace platform
