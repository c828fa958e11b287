// Large text in every language: each label of every scene, translated and at the player's
// large size, is laid out inside its own box (the painter shrinks what would not fit).
#include <gtest/gtest.h>

#include <SDL_ttf.h>

#include <functional>
#include <string>

#include "app/startup.h"
#include "flow/text_size.h"
#include "host/locale.h"
#include "platform/headless/headless_backend.h"
#include "platform/sdl/display_painter.h"
#include "tests/support/temp_dir.h"
#include "tests/window/software_target.h"

namespace platform {
namespace {

TEST(LabelFit, EveryLabelOfEverySceneStaysInsideItsBoxInLargeText) {
  ASSERT_EQ(TTF_Init(), 0) << TTF_GetError();
  test_support::SoftwareTarget target(64, 64);
  ASSERT_NE(target.renderer, nullptr) << SDL_GetError();
  int checked = 0;
  for (const char* language : {"en", "ja", "ko", "zh-Hant"}) {
    tobira::testing::TempDir dir;
    tobira::Options options;
    options.headless = true;
    options.data_dir = dir.path();
    options.language = language;
    HeadlessBackend backend;
    std::string error;
    auto game = tobira::StartGame(options, backend, &error);
    ASSERT_NE(game, nullptr) << error;
    host::Engine& engine = game->engine();
    engine.log().set_echo(false);
    TextPainter painter(target.renderer, 64u << 20);
    const int face = FaceIndexFor(host::LanguageFromTag(language));
    for (const char* scene : {"splash", "gdpr", "title", "room1", "ending1", "ending2"}) {
      ASSERT_FALSE(engine.LoadSceneNow(scene).has_value()) << scene;
      engine.Frame(1.0 / 60);  // the labels take their translations as the scene starts
      engine.set_text_scale(tobira::TextSize::kLargeScale);
      std::function<void(const host::SceneObject&)> walk = [&](const host::SceneObject& o) {
        if (o.text && !o.text->drawn().empty()) {
          const host::Vec2 box = o.size();
          const PixelRect px{0, 0, static_cast<int>(box.x), static_cast<int>(box.y)};
          const auto request = DisplayPainter::LabelRequest(o.text->drawn(), engine.ScaledFontSize(o.text->font_size),
                                                            o.text->align, o.text->bold, o.text->color, px, 1, face);
          const TextPainter::Block* block = painter.Get(request);
          ASSERT_NE(block, nullptr) << o.path();
          EXPECT_LE(block->w, px.w) << language << " " << scene << ": " << o.path() << " is wider than its box";
          EXPECT_LE(block->h, px.h) << language << " " << scene << ": " << o.path() << " is taller than its box";
          ++checked;
        }
        for (const auto& c : o.children()) walk(*c);
      };
      for (const auto& r : engine.roots()) walk(*r);
      painter.Clear();
    }
  }
  EXPECT_GT(checked, 400) << "the scenes' labels were walked";
  TTF_Quit();
}

}  // namespace
}  // namespace platform
