// A picture's opaque core: the band of fully opaque pixels through its middle that a frame
// copies without blending and need not clear under.
#include <gtest/gtest.h>

#include <SDL.h>

#include <functional>

#include "platform/sdl/opaque_core.h"

namespace platform {
namespace {

// A 40 x 30 ARGB surface whose pixel (x, y) has the alpha `alpha(x, y)`.
SDL_Surface* Made(const std::function<Uint8(int, int)>& alpha) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 40, 30, 32, SDL_PIXELFORMAT_ARGB8888);
  // The pitch is in bytes and a pixel takes four, hence the division by 4.
  for (int y = 0; y < s->h; ++y)
    for (int x = 0; x < s->w; ++x)
      static_cast<Uint32*>(s->pixels)[y * s->pitch / 4 + x] = SDL_MapRGBA(s->format, 10, 20, 30, alpha(x, y));
  // The caller owns the surface and must free it.
  return s;
}

TEST(OpaqueCore, IsTheLargerBandOfFullyOpaquePixelsThroughTheMiddle) {
  struct Case {
    const char* what;
    std::function<Uint8(int, int)> alpha;
    // All four fields are compared, so a picture without a core has to give a rectangle of zeros.
    SDL_Rect core;
  };
  // The middle decides: the ring has opaque columns 0 to 10 down its whole height, yet no core,
  // because pixel (20, 15) is see-through. Alpha 254 is not opaque either: the seam at column 25
  // leaves columns 0 to 24, which still hold the middle.
  const Case cases[] = {
      {"opaque throughout", [](int, int) { return Uint8{255}; }, {0, 0, 40, 30}},
      {"nothing opaque", [](int, int) { return Uint8{128}; }, {0, 0, 0, 0}},
      {"a soft edge two pixels wide",
       [](int x, int y) { return Uint8{x < 2 || y < 2 || x >= 38 || y >= 28 ? Uint8{90} : Uint8{255}}; },
       {2, 2, 36, 26}},
      {"square corners cut away: the larger of the two bands across",
       [](int x, int y) {
         // With 4 x 4 corners gone, the full-height band is 32 x 30 = 960 pixels and the
         // full-width one 40 x 22 = 880, so the first wins.
         const bool corner = (x < 4 || x >= 36) && (y < 4 || y >= 26);
         return corner ? Uint8{0} : Uint8{255};
       },
       {4, 0, 32, 30}},
      {"one pixel of a seam, nearly opaque, in the middle",
       [](int x, int y) { return x == 25 && y == 15 ? Uint8{254} : Uint8{255}; },
       {0, 0, 25, 30}},
      {"a ring, its middle see-through",
       [](int x, int y) { return x > 10 && x < 30 && y > 8 && y < 22 ? Uint8{0} : Uint8{255}; },
       {0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    SDL_Surface* s = Made(c.alpha);
    const SDL_Rect got = OpaqueCore(s);
    EXPECT_TRUE(got.x == c.core.x && got.y == c.core.y && got.w == c.core.w && got.h == c.core.h)
        << c.what << ": " << got.x << "," << got.y << " " << got.w << "x" << got.h;
    SDL_FreeSurface(s);
  }
}

TEST(OpaqueCore, ASurfaceWithoutAlphaIsOpaqueWholeAndOneOfAnotherDepthHasNone) {
  // This format has no alpha channel, so the whole surface counts, whatever the spare byte of each
  // pixel holds.
  SDL_Surface* rgb = SDL_CreateRGBSurfaceWithFormat(0, 12, 8, 32, SDL_PIXELFORMAT_RGB888);
  const SDL_Rect whole = OpaqueCore(rgb);
  EXPECT_TRUE(whole.x == 0 && whole.y == 0 && whole.w == 12 && whole.h == 8);
  SDL_FreeSurface(rgb);
  SDL_Surface* small = SDL_CreateRGBSurfaceWithFormat(0, 12, 8, 16, SDL_PIXELFORMAT_ARGB4444);
  // A width of 0 is enough to mean no core.
  EXPECT_EQ(OpaqueCore(small).w, 0);
  SDL_FreeSurface(small);
}

}  // namespace
}  // namespace platform
