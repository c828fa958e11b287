// Pictures held with a run of identical rows once: what is found, what is held, and that
// the window draws them exactly as the whole picture, upright or turned.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <cstddef>
#include <cstring>
#include <fstream>
#include <string>

#include "host/log.h"
#include "platform/sdl/display_painter.h"
#include "platform/sdl/repeated_rows.h"
#include "tests/support/temp_dir.h"

namespace platform {
namespace {

// A 3-pixel-wide surface whose row y is filled with the colour named by rows[y].
SDL_Surface* Striped(const std::string& rows) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 3, static_cast<int>(rows.size()), 32, SDL_PIXELFORMAT_ARGB8888);
  for (int y = 0; y < s->h; ++y)
    for (int x = 0; x < s->w; ++x)
      reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + static_cast<std::ptrdiff_t>(y) * s->pitch)[x] =
          0xff000000U | static_cast<Uint32>(rows[static_cast<std::size_t>(y)]) << (x * 8);
  return s;
}
char RowOf(const SDL_Surface* s, int y) {
  return static_cast<char>(reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) +
                                                           static_cast<std::ptrdiff_t>(y) * s->pitch)[0] &
                           0xff);
}

TEST(RepeatedRows, TheLongestRunIsHeldOnceAndEveryRowComesBack) {
  struct Case {
    const char* rows;
    int min_saved;
    RepeatedRows found;
  };
  const Case cases[] = {
      {"abbbbbbc", 2, {1, 6}},    // a panel: its edges and a long middle
      {"aaaaaaaa", 2, {0, 8}},    // one colour throughout
      {"abcabcab", 1, {}},        // no two rows alike
      {"abbcddddde", 2, {4, 5}},  // the longer of two runs
      {"abbbcd", 3, {}},          // a run too short to be worth it
      {"abbbbb", 2, {1, 5}},      // a run to the last row
  };
  for (const Case& c : cases) {
    SDL_Surface* s = Striped(c.rows);
    const RepeatedRows rows = FindRepeatedRows(s, c.min_saved);
    EXPECT_EQ(rows, c.found) << c.rows;
    SDL_Surface* held = WithoutRepeats(s, rows);
    const int full = static_cast<int>(std::strlen(c.rows));
    EXPECT_EQ(held->h, rows.HeldHeight(full)) << c.rows;
    EXPECT_EQ(rows.FullHeight(held->h), full) << c.rows;
    // Every band of the full picture, put back together from what is held.
    for (int y = 0; y < full; ++y)
      for (int h = 1; y + h <= full; ++h) {
        HeldPart parts[3];
        const int n = HeldParts(rows, y, h, parts);
        std::string back;
        for (int i = 0; i < n; ++i)
          for (int k = 0; k < parts[i].full_h; ++k)
            back += RowOf(held, parts[i].held_y + (parts[i].held_h == 1 ? 0 : k));
        EXPECT_EQ(back, std::string(c.rows).substr(static_cast<std::size_t>(y), static_cast<std::size_t>(h)))
            << c.rows << " rows " << y << " to " << y + h;
      }
    SDL_FreeSurface(held);
  }
}

// A window's panel: rounded corners, a frame, a plain middle.
constexpr const char* kPanel =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="400" height="600" viewBox="0 0 400 600">)"
    R"(<rect x="6" y="6" width="388" height="588" rx="40" fill="#fbf6ec" stroke="#7a5c3e" stroke-width="12"/>)"
    R"(<rect x="30" y="30" width="340" height="540" rx="20" fill="none" stroke="#d9c6a5" stroke-width="4"/></svg>)";

class HeldPicture : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(TTF_Init(), 0) << TTF_GetError();
    std::ofstream(dir_ / "panel.svg") << kPanel;
  }
  void TearDown() override { TTF_Quit(); }
  // The panel drawn by the window's painter on a blank field, turned by `rotation` degrees.
  SDL_Surface* Drawn(float rotation, std::size_t* held_bytes) {
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 500, 700, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(target);
    SDL_SetRenderDrawColor(r, 20, 30, 40, 255);
    SDL_RenderClear(r);
    {
      PictureCache pictures(r, dir_.path(), "", 1 << 20);
      TextPainter text(r, 1 << 20, "", kFontBold);
      DisplayPainter painter(r, pictures, text);
      const std::string picture = "panel.svg";
      host::DisplayList list;
      host::DrawItem item;
      item.kind = host::DrawItem::Kind::Picture;
      item.rect = {50, 50, 400, 600};
      item.clip = host::CanvasRect();
      item.rotation = rotation;
      item.color = {1, 1, 1, 1};
      item.picture = &picture;
      list.items.push_back(item);
      host::ErrorLog log;
      log.set_echo(false);
      CanvasView view;  // one pixel a unit
      painter.Draw(list, view, 0, &log);
      EXPECT_TRUE(log.lines().empty());
      *held_bytes = pictures.stats().bytes;
    }
    SDL_DestroyRenderer(r);
    return target;
  }
  // The same, drawn from the whole picture as the rasteriser makes it.
  SDL_Surface* Expected(float rotation) {
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 500, 700, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(target);
    SDL_SetRenderDrawColor(r, 20, 30, 40, 255);
    SDL_RenderClear(r);
    SDL_RWops* rw = SDL_RWFromConstMem(kPanel, static_cast<int>(std::strlen(kPanel)));
    SDL_Surface* made = IMG_LoadSizedSVG_RW(rw, 400, 600);
    SDL_RWclose(rw);
    SDL_Surface* whole = SDL_ConvertSurfaceFormat(made, SDL_PIXELFORMAT_ARGB8888, 0);  // as the cache holds it
    SDL_FreeSurface(made);
    SDL_Texture* t = SDL_CreateTextureFromSurface(r, whole);
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t, rotation == 0 ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
    const SDL_Rect dst{50, 50, 400, 600};
    SDL_RenderCopyEx(r, t, nullptr, &dst, -rotation, nullptr, SDL_FLIP_NONE);
    SDL_DestroyTexture(t);
    SDL_FreeSurface(whole);
    SDL_DestroyRenderer(r);
    return target;
  }
  // Pixels whose colour differs by more than `tolerance` in any channel.
  static int Differing(const SDL_Surface* a, const SDL_Surface* b, int tolerance) {
    int n = 0;
    for (int y = 0; y < a->h; ++y)
      for (int x = 0; x < a->w; ++x) {
        const auto* pa =
            static_cast<const Uint8*>(a->pixels) + static_cast<std::ptrdiff_t>(y) * a->pitch + std::ptrdiff_t{4} * x;
        const auto* pb =
            static_cast<const Uint8*>(b->pixels) + static_cast<std::ptrdiff_t>(y) * b->pitch + std::ptrdiff_t{4} * x;
        for (int c = 0; c < 4; ++c)
          if (std::abs(pa[c] - pb[c]) > tolerance) {
            ++n;
            break;
          }
      }
    return n;
  }
  tobira::testing::TempDir dir_;
};

TEST_F(HeldPicture, APanelIsHeldInAFractionOfItsBytesAndDrawnTheSame) {
  std::size_t held = 0;
  SDL_Surface* drawn = Drawn(0, &held);
  SDL_Surface* expected = Expected(0);
  EXPECT_LT(held, std::size_t{400} * 600 * 4 / 4) << "the plain middle is held as one row";
  EXPECT_EQ(Differing(drawn, expected, 0), 0) << "upright, pixel for pixel";
  SDL_FreeSurface(drawn);
  SDL_FreeSurface(expected);
}

TEST_F(HeldPicture, ATurnedPanelTurnsAsOnePiece) {
  std::size_t held = 0;
  SDL_Surface* drawn = Drawn(90, &held);
  SDL_Surface* expected = Expected(90);
  // Turned, its three parts are each turned about the panel's centre: at most a seam of
  // pixels where they meet may round the other way.
  EXPECT_LT(Differing(drawn, expected, 8), 2 * 600) << "no gap or offset between the parts";
  SDL_FreeSurface(drawn);
  SDL_FreeSurface(expected);
}

}  // namespace
}  // namespace platform
