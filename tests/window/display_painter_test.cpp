// What a later opaque picture hides whole is not drawn: a stage under its open close-up is
// neither copied nor made, and lends the close-up its texture. What shows at all, at its
// edge or through a transparent part, is drawn as always.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "host/log.h"
#include "platform/sdl/display_painter.h"
#include "tests/support/temp_dir.h"
#include "tests/window/picture_item.h"
#include "tests/window/software_target.h"
#include "tests/window/test_pictures.h"

namespace platform {
namespace {

// A target at half the canvas's scale, a folder of pictures of 100 x 100 units, and for
// each case a painter with its own caches.
class DisplayPainterTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_NE(target_.renderer, nullptr) << SDL_GetError(); }
  void Write(const char* name, const std::string& shapes) {
    std::ofstream(dir_ / name)
        << R"(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="100" viewBox="0 0 100 100">)" << shapes
        << "</svg>";
  }
  struct Painting {
    Painting(SDL_Renderer* renderer, const std::string& dir, std::size_t picture_budget)
        : pictures(renderer, dir, "", picture_budget), text(renderer, 1 << 20), painter(renderer, pictures, text) {
      log.set_echo(false);
      view.scale = 0.5F;
    }
    void Draw(const host::DisplayList& list) { painter.Draw(list, view, 0, &log); }
    PictureCache pictures;
    TextPainter text;
    DisplayPainter painter;
    host::ErrorLog log;
    CanvasView view;
  };
  test_support::SoftwareTarget target_{540, 960};
  tobira::testing::TempDir dir_;
};

TEST_F(DisplayPainterTest, WhatALaterOpaquePictureHidesWholeIsNotDrawn) {
  Write("stage.svg", R"(<rect width="100" height="100" fill="#806040"/>)");
  Write("closeup.svg", R"(<rect width="100" height="100" fill="#f0e8d8"/>)");
  Write("coin.svg", R"(<circle cx="50" cy="50" r="40" fill="#d0a020"/>)");
  const std::string stage = "stage.svg", closeup = "closeup.svg", coin = "coin.svg";
  struct Case {
    const char* what;
    const std::string* over;
    host::Rect over_rect;
    bool stage_drawn;
  };
  const Case cases[] = {
      {"an opaque close-up over the whole stage", &closeup, {40, 200, 1000, 1000}, false},
      {"an opaque close-up over most of it", &closeup, {40, 200, 1000, 900}, true},
      {"a coin over it, the stage showing round it", &coin, {40, 200, 1000, 1000}, true},
  };
  for (const Case& c : cases) {
    Painting p(target_.renderer, dir_.path(), 1 << 20);
    host::DisplayList first;  // what lies over the stage is made first, as in the frame before
    first.items.push_back(Picture(c.over, c.over_rect));
    p.Draw(first);
    host::DisplayList frame;
    frame.items.push_back(Picture(&stage, {40, 200, 1000, 1000}));
    frame.items.push_back(Picture(c.over, c.over_rect));
    p.Draw(frame);
    EXPECT_EQ(p.pictures.Held(stage, 500, 500).width > 0, c.stage_drawn) << c.what;
    EXPECT_TRUE(p.log.lines().empty()) << c.what;
  }
}

// A stage under an opaque close-up lends it its texture, and is drawn again from its packed
// form when the close-up closes; a stage that shows round what lies over it keeps its own.
TEST_F(DisplayPainterTest, AStageHiddenByItsCloseUpLendsItsTexture) {
  Write("stage.svg", test_support::Striped("#806040", "#705030"));
  Write("closeup.svg", test_support::Striped("#f0e8d8", "#e0d8c8"));
  Write("coin.svg", R"(<circle cx="50" cy="50" r="40" fill="#d0a020"/>)");
  const std::string stage = "stage.svg", closeup = "closeup.svg", coin = "coin.svg";
  const host::Rect where{40, 200, 1000, 1000};  // 500 x 500 pixels at half scale
  struct Case {
    const char* what;
    const std::string* over;
    bool lends;
  };
  const Case cases[] = {
      {"an opaque close-up over the whole stage", &closeup, true},
      {"a coin over it, the stage showing round it", &coin, false},
  };
  for (const Case& c : cases) {
    Painting p(target_.renderer, dir_.path(), 1 << 16);  // no view's texture fits
    test_support::MadeAhead(p.pictures, {{"stage.svg", 500}, {c.over->c_str(), 500}});
    host::DisplayList alone, under;
    alone.items.push_back(Picture(&stage, where));
    under.items = alone.items;
    under.items.push_back(Picture(c.over, where));
    p.Draw(alone);
    p.pictures.EndFrame();
    SDL_Texture* stage_texture = p.pictures.Held(stage, 500, 500).texture;
    ASSERT_NE(stage_texture, nullptr) << c.what;
    p.Draw(under);
    EXPECT_EQ(p.pictures.Held(*c.over, 500, 500).texture == stage_texture, c.lends) << c.what;
    EXPECT_EQ(p.pictures.Held(stage, 500, 500).texture == nullptr, c.lends) << c.what;
    p.pictures.EndFrame();
    p.Draw(alone);  // the close-up closed
    SDL_RenderFlush(target_.renderer);
    const SDL_Surface* s = target_.surface;
    const Uint32 px = static_cast<const Uint32*>(s->pixels)[350 * s->pitch / 4 + 270];
    SDL_Color shown{};
    SDL_GetRGB(px, s->format, &shown.r, &shown.g, &shown.b);
    EXPECT_TRUE(shown.r >= 0x70 && shown.r <= 0x80 && shown.b <= 0x40) << c.what << ": the stage shows again";
    EXPECT_EQ(p.pictures.stats().rasterised, 0) << c.what << ": nothing made in the frame";
    EXPECT_TRUE(p.log.lines().empty()) << c.what;
  }
}

// A picture with transparent edges and an opaque middle draws as one blend would: its
// middle as it is, its edges mixed with what lies under them, with no seam between.
TEST_F(DisplayPainterTest, APictureWithTransparentEdgesDrawsAsOneBlend) {
  Write("framed.svg", R"(<rect width="100" height="100" fill="#2040a0" fill-opacity="0.4"/>)"
                      R"(<rect x="20" y="20" width="60" height="60" fill="#20a040"/>)");
  const std::string framed = "framed.svg";
  Painting p(target_.renderer, dir_.path(), 1 << 20);
  host::DisplayList list;
  host::DrawItem under;
  under.kind = host::DrawItem::Kind::Fill;
  under.rect = host::CanvasRect();
  under.clip = host::CanvasRect();
  under.color = {0.75F, 0.19F, 0.125F, 1};  // #c03020
  list.items.push_back(under);
  list.items.push_back(Picture(&framed, {40, 200, 1000, 1000}));  // pixels 20..520 x 100..600
  p.Draw(list);                                                   // made in this frame
  p.Draw(list);                                                   // and drawn again from its texture
  SDL_RenderFlush(target_.renderer);
  const SDL_Surface* s = target_.surface;
  const auto at = [s](int x, int y) {
    SDL_Color c{};
    SDL_GetRGB(static_cast<const Uint32*>(s->pixels)[y * s->pitch / 4 + x], s->format, &c.r, &c.g, &c.b);
    return c;
  };
  const auto mixed = [](SDL_Color c) {  // #2040a0 at 40 % over #c03020
    return std::abs(c.r - 0x80) <= 3 && std::abs(c.g - 0x36) <= 3 && std::abs(c.b - 0x53) <= 3;
  };
  const auto middle = [](SDL_Color c) { return c.r == 0x20 && c.g == 0xa0 && c.b == 0x40; };
  struct Case {
    int x, y;
    bool in_middle;
  };
  const Case cases[] = {
      {270, 350, true},  {120, 350, true},  {419, 350, true},  {270, 200, true},  {270, 499, true},
      {119, 350, false}, {420, 350, false}, {270, 199, false}, {270, 500, false}, {25, 105, false},
  };
  for (const Case& c : cases) {
    const SDL_Color got = at(c.x, c.y);
    EXPECT_TRUE(c.in_middle ? middle(got) : mixed(got))
        << "at " << c.x << "," << c.y << ": " << int(got.r) << " " << int(got.g) << " " << int(got.b);
  }
  EXPECT_TRUE(p.log.lines().empty());
}

}  // namespace
}  // namespace platform
