// png_check FILE WIDTH HEIGHT: exits 0 when FILE is a PNG of that size that is not blank
// (at least a handful of colours and no colour covering nearly all of it).
#include <SDL.h>
#include <SDL_image.h>

#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <map>

// Loads the picture, compares its size with the one asked for, then counts how often each colour
// occurs to tell a drawn picture from a blank one. It exits with 2 when called with the wrong
// number of arguments and with 1 when a check fails, giving the reason on stderr.
int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: png_check FILE WIDTH HEIGHT\n");
    return 2;
  }
  SDL_Surface* loaded = IMG_Load(argv[1]);
  if (!loaded) {
    std::fprintf(stderr, "png_check: cannot read %s: %s\n", argv[1], IMG_GetError());
    return 1;
  }
  // One known 32-bit layout, whatever the file held, lets the loop below read each pixel as a
  // Uint32.
  SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(loaded);
  const int want_w = std::atoi(argv[2]), want_h = std::atoi(argv[3]);
  if (s->w != want_w || s->h != want_h) {
    std::fprintf(stderr, "png_check: %s is %d x %d, expected %d x %d\n", argv[1], s->w, s->h, want_w, want_h);
    return 1;
  }
  std::map<Uint32, long> colours;
  for (int y = 0; y < s->h; ++y) {
    const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) +
                                                      static_cast<std::ptrdiff_t>(y) * s->pitch);
    // Alpha is forced to full, so pixels that differ only in alpha count as one colour.
    for (int x = 0; x < s->w; ++x) ++colours[row[x] | 0xFF000000u];
  }
  long most = 0;
  for (const auto& [c, n] : colours) most = n > most ? n : most;
  const long total = static_cast<long>(s->w) * s->h;
  SDL_FreeSurface(s);
  // Multiplying before dividing keeps the integer share exact enough: of 518400 pixels, one colour
  // may cover up to 513216.
  if (colours.size() < 8 || most > total * 99 / 100) {
    std::fprintf(stderr, "png_check: %s looks blank (%zu colours, the commonest covers %ld of %ld pixels)\n", argv[1],
                 colours.size(), most, total);
    return 1;
  }
  std::printf("png_check: %s ok (%d x %d, %zu colours)\n", argv[1], want_w, want_h, colours.size());
  return 0;
}
