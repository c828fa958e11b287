#include "platform/sdl/repeated_rows.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

namespace platform {

namespace {
const Uint8* Row(const SDL_Surface* s, int y) {
  return static_cast<const Uint8*>(s->pixels) + static_cast<std::ptrdiff_t>(y) * s->pitch;
}
}  // namespace

RepeatedRows FindRepeatedRows(const SDL_Surface* s, int min_saved) {
  if (!s || s->format->BytesPerPixel != 4 || s->h < 2) return {};
  const auto bytes = static_cast<std::size_t>(s->w) * 4;
  RepeatedRows best;
  int start = 0;
  for (int y = 1; y <= s->h; ++y) {
    if (y < s->h && std::memcmp(Row(s, y), Row(s, start), bytes) == 0) continue;
    if (y - start > best.count) best = {start, y - start};
    start = y;
  }
  if (best.count - 1 < std::max(1, min_saved)) return {};
  return best;
}

SDL_Surface* WithoutRepeats(SDL_Surface* s, RepeatedRows rows) {
  if (rows.count < 2) return s;
  SDL_Surface* held = SDL_CreateRGBSurfaceWithFormat(0, s->w, rows.HeldHeight(s->h), 32, s->format->format);
  if (!held) return s;
  const auto bytes = static_cast<std::size_t>(s->w) * 4;
  auto* out = static_cast<Uint8*>(held->pixels);
  for (int y = 0; y < s->h; ++y) {
    if (y > rows.top && y < rows.top + rows.count) continue;
    std::memcpy(out, Row(s, y), bytes);
    out += held->pitch;
  }
  SDL_FreeSurface(s);
  return held;
}

int HeldParts(RepeatedRows rows, int y, int h, HeldPart out[3]) {
  if (h <= 0) return 0;
  if (rows.count < 2) {
    out[0] = {y, h, y, h};
    return 1;
  }
  const int end = y + h;
  const int run_end = rows.top + rows.count;  // the first row after the run
  int n = 0;
  // Up to the run's first row, held as it is.
  if (const int to = std::min(end, rows.top + 1); to > y) out[n++] = {y, to - y, y, to - y};
  // The rest of the run: its one held row, stretched.
  if (const int from = std::max(y, rows.top + 1), to = std::min(end, run_end); to > from)
    out[n++] = {rows.top, 1, from, to - from};
  // After the run, held that many rows higher up.
  if (const int from = std::max(y, run_end); end > from)
    out[n++] = {from - (rows.count - 1), end - from, from, end - from};
  return n;
}

}  // namespace platform
