// How much of the screen an overlay lets through: a dim behind a dialog darkens what lies
// under it and never paints over it, and only a picture that covers its rectangle hides
// what is beneath.
#include <gtest/gtest.h>

#include <SDL.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "host/log.h"
#include "platform/sdl/display_painter.h"
#include "tests/support/temp_dir.h"
#include "tests/window/picture_item.h"
#include "tests/window/software_target.h"

namespace platform {
namespace {

TEST(OverlayLight, EachOverlayLetsThroughTheLightOfItsOpacity) {
  struct Case {
    const char* what;
    const char* game_picture;  // one of the game's own, or
    const char* shapes;        // a picture of 100 x 100 units with these shapes
    SDL_Color expected;        // over a ground of (240, 220, 200)
  };
  // The ground times what it lets through, plus the overlay's colour times its opacity.
  const Case cases[] = {
      {"the dim behind the consent dialogs (55 % black)", "consent/dim.svg", nullptr, {108, 99, 90, 255}},
      {"the cover behind an ad (85 % of #101318)", "ads/cover.svg", nullptr, {50, 49, 51, 255}},
      {"a pane at 30 %",
       nullptr,
       R"(<rect width="100" height="100" fill="#336699" fill-opacity="0.3"/>)",
       {183, 184, 186, 255}},
      {"dark glass in an opaque frame",
       nullptr,
       R"(<rect width="100" height="100" fill="#000000" fill-opacity="0.75"/>)"
       R"(<rect width="100" height="100" fill="none" stroke="#7a5c3e" stroke-width="4"/>)",
       {60, 55, 50, 255}},
      {"a wall and a floor meeting between pixels: nothing through",
       nullptr,
       R"(<rect width="100" height="64.3" fill="#c0a080"/><rect y="64.3" width="100" height="35.7" fill="#604020"/>)",
       {0xc0, 0xa0, 0x80, 255}},
  };
  for (const Case& c : cases) {
    tobira::testing::TempDir dir;
    std::filesystem::create_directories(dir / "consent");
    std::filesystem::create_directories(dir / "ads");
    std::ofstream(dir / "ground.svg")
        << R"(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="100" viewBox="0 0 100 100">)"
        << R"(<rect width="100" height="100" fill="#f0dcc8"/></svg>)";
    const std::string overlay = c.game_picture ? c.game_picture : "overlay.svg";
    if (c.game_picture) {
      std::filesystem::copy_file(std::string(TOBIRA_CONTENT_DIR) + "/pictures/" + c.game_picture, dir / overlay);
    } else {
      std::ofstream(dir / overlay)
          << R"(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="100" viewBox="0 0 100 100">)" << c.shapes
          << "</svg>";
    }
    test_support::SoftwareTarget target(540, 960);
    ASSERT_NE(target.renderer, nullptr) << SDL_GetError();
    PictureCache pictures(target.renderer, dir.path(), "", 1 << 22);
    TextPainter text(target.renderer, 1 << 20);
    DisplayPainter painter(target.renderer, pictures, text);
    host::ErrorLog log;
    log.set_echo(false);
    CanvasView view;
    view.scale = 0.5F;
    const std::string ground = "ground.svg";
    host::DisplayList frame;
    frame.items.push_back(Picture(&ground, host::CanvasRect()));
    frame.items.push_back(Picture(&overlay, host::CanvasRect()));
    painter.Draw(frame, view, 0, &log);
    SDL_RenderFlush(target.renderer);
    EXPECT_TRUE(log.lines().empty()) << c.what;
    const Uint32 px = static_cast<const Uint32*>(target.surface->pixels)[480 * target.surface->pitch / 4 + 270];
    SDL_Color got{};
    SDL_GetRGB(px, target.surface->format, &got.r, &got.g, &got.b);
    const auto near = [](int a, int b) { return std::abs(a - b) <= 2; };
    EXPECT_TRUE(near(got.r, c.expected.r) && near(got.g, c.expected.g) && near(got.b, c.expected.b))
        << c.what << ": (" << int{got.r} << ", " << int{got.g} << ", " << int{got.b} << ") where (" << int{c.expected.r}
        << ", " << int{c.expected.g} << ", " << int{c.expected.b} << ") should show";
  }
}

}  // namespace
}  // namespace platform
