// A picture packed and unpacked into a texture is the same picture, pixel for pixel, and
// bytes that do not unpack to it give no texture and say why.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstddef>
#include <cstring>
#include <string>
#include <vector>

#include "platform/sdl/packed_picture.h"
#include "tests/window/software_target.h"

namespace platform {
namespace {

// Takes a picture through a round trip: a drawn surface goes through Pack, the packed form through
// Unpack onto a software renderer, and the texture is read back to compare with the surface. The
// second test starts from one good packed picture and spoils a copy of it for each case. The
// target is declared before the renderer pointer because that pointer is initialised from it.
class Packed : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_NE(renderer_, nullptr) << SDL_GetError(); }
  // A picture of a flat field and fine detail, or of noise that hardly packs at all.
  static SDL_Surface* Picture(Uint32 format, bool noise = false) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 64, 48, 32, format);
    Uint32 seed = 12345;
    for (int y = 0; y < s->h; ++y)
      for (int x = 0; x < s->w; ++x) {
        // Unsigned arithmetic wraps, so the fixed seed gives the same noise on every run.
        seed = seed * 1664525U + 1013904223U;
        // Pitch counts bytes, so the row is found on a byte pointer before the cast. The right
        // half changes with both coordinates: x = 40, y = 10 gives (280 + 130) & 0xff = 0x9a,
        // hence 0x800a9a00.
        reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + static_cast<std::ptrdiff_t>(y) * s->pitch)[x] =
            noise    ? seed
            : x < 32 ? 0xff336699U
                     : static_cast<Uint32>((x * 7 + y * 13) & 0xff) << 8 | 0x80000000U | static_cast<Uint32>(y << 16);
      }
    return s;
  }
  // Compares whole 32-bit words, so the byte RGB888 leaves unused has to survive as well. The
  // vector has no padding between rows, unlike the surface, which may.
  static bool SamePixels(const SDL_Surface* a, const std::vector<Uint32>& b) {
    for (int y = 0; y < a->h; ++y)
      for (int x = 0; x < a->w; ++x)
        if (reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(a->pixels) +
                                            static_cast<std::ptrdiff_t>(y) * a->pitch)[x] !=
            b[static_cast<std::size_t>(y) * static_cast<std::size_t>(a->w) + static_cast<std::size_t>(x)])
          return false;
    return true;
  }
  test_support::SoftwareTarget target_{64, 48};
  SDL_Renderer* renderer_ = target_.renderer;
};

TEST_F(Packed, UnpacksToTheSamePixels) {
  struct Case {
    Uint32 format;
    bool noise;
  };
  for (const Case& c : {Case{SDL_PIXELFORMAT_RGB888, false}, Case{SDL_PIXELFORMAT_ARGB8888, false},
                        Case{SDL_PIXELFORMAT_ARGB8888, true}}) {
    const Uint32 format = c.format;
    SDL_Surface* s = Picture(format, c.noise);
    const PackedPicture p = Pack(s, {5, 3});
    ASSERT_FALSE(p.empty());
    if (!c.noise) {
      EXPECT_LT(p.bytes.size(), static_cast<std::size_t>(s->pitch * s->h)) << "packed smaller";
    }
    EXPECT_EQ(p.rows, (RepeatedRows{5, 3})) << "the rows it holds once go with it";
    SDL_Texture* t = Unpack(renderer_, p);
    ASSERT_NE(t, nullptr) << SDL_GetError();
    Uint32 got_format = 0;
    int w = 0, h = 0;
    SDL_QueryTexture(t, &got_format, nullptr, &w, &h);
    EXPECT_EQ(got_format, format);
    EXPECT_EQ(w, 64);
    EXPECT_EQ(h, 48);
    // The texture's own pixels, read back through a lock.
    void* pixels = nullptr;
    int pitch = 0;
    // SDL locks only streaming textures, so this also requires Unpack to make one.
    ASSERT_EQ(SDL_LockTexture(t, nullptr, &pixels, &pitch), 0) << SDL_GetError();
    std::vector<Uint32> back(std::size_t{64} * 48);
    // Copied row by row because the texture's pitch may exceed 64 * 4 bytes.
    for (std::ptrdiff_t y = 0; y < 48; ++y)
      std::memcpy(back.data() + y * 64, static_cast<Uint8*>(pixels) + y * pitch, std::size_t{64} * 4);
    SDL_UnlockTexture(t);
    EXPECT_TRUE(SamePixels(s, back)) << SDL_GetPixelFormatName(format) << (c.noise ? ", noise" : "");
    SDL_DestroyTexture(t);
    SDL_FreeSurface(s);
  }
}

TEST_F(Packed, BytesThatDoNotUnpackGiveNoTexture) {
  SDL_Surface* s = Picture(SDL_PIXELFORMAT_RGB888);
  const PackedPicture good = Pack(s, {});
  SDL_FreeSurface(s);
  struct Case {
    const char* what;
    PackedPicture p;
  };
  Case cases[] = {{"cut short", good}, {"not zstd at all", good}, {"a picture of another size", good}};
  cases[0].p.bytes.resize(good.bytes.size() / 2);
  cases[1].p.bytes = std::string(good.bytes.size(), '\x55');
  // The bytes stay whole but hold 48 rows, 64 * 48 * 4 = 12288 bytes of pixels, where 47 rows take
  // 12032.
  cases[2].p.h = 47;
  for (const Case& c : cases) {
    // Without this, an error left by the case before would satisfy the message check.
    SDL_ClearError();
    EXPECT_EQ(Unpack(renderer_, c.p), nullptr) << c.what;
    EXPECT_NE(std::string(SDL_GetError()), "") << c.what;
  }
  EXPECT_EQ(Unpack(renderer_, PackedPicture{}), nullptr) << "nothing packed";
}

}  // namespace
}  // namespace platform
