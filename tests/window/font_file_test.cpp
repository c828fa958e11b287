// A font file that is not a font: labels set in it are not drawn, and the error log names
// the file once, however many labels and frames ask for it.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_ttf.h>

#include <fstream>

#include "host/log.h"
#include "platform/sdl/display_painter.h"
#include "tests/support/temp_dir.h"

namespace platform {
namespace {

class FontFile : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(TTF_Init(), 0) << TTF_GetError();
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, 540, 960, 32, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_NE(surface_, nullptr);
    renderer_ = SDL_CreateSoftwareRenderer(surface_);
    ASSERT_NE(renderer_, nullptr) << SDL_GetError();
  }
  void TearDown() override {
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
    TTF_Quit();
  }
  // A frame of labels in both weights, drawn through the painter as the window draws.
  static host::DisplayList Labels() {
    static const host::Text regular{.text = "Close", .font_size = 44, .shown = {}};
    static const host::Text bold{.text = "Menu", .font_size = 64, .bold = true, .shown = {}};
    host::DisplayList list;
    for (const host::Text* t : {&regular, &bold, &regular}) {
      host::DrawItem item;
      item.kind = host::DrawItem::Kind::Label;
      item.rect = {100, 100, 600, 120};
      item.clip = host::CanvasRect();
      item.text = t;
      item.font_size = t->font_size;
      list.items.push_back(item);
    }
    return list;
  }

  SDL_Surface* surface_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
};

TEST_F(FontFile, AGarbageFontIsLoggedOnceWithItsName) {
  tobira::testing::TempDir dir;
  const std::string garbage = dir / "garbage.ttc";
  std::ofstream(garbage) << std::string(4096, '\x7f') << "not a font";
  PictureCache pictures(renderer_, dir.path(), "", 1 << 20);
  TextPainter text(renderer_, 1 << 20, garbage, kFontBold);
  DisplayPainter painter(renderer_, pictures, text);
  host::ErrorLog log;
  log.set_echo(false);
  CanvasView view;
  view.scale = 0.5F;
  for (int frame = 0; frame < 3; ++frame) painter.Draw(Labels(), view, 0, &log);
  ASSERT_EQ(log.lines().size(), 1U);
  EXPECT_NE(log.lines()[0].find("cannot read font " + garbage), std::string::npos) << log.lines()[0];
  for (int face : {1, 3}) painter.Draw(Labels(), view, face, &log);  // other faces of the same file
  EXPECT_EQ(log.lines().size(), 1U) << "one line per file";
}

}  // namespace
}  // namespace platform
