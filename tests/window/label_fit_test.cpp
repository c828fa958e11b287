// Large text in every language: each label of every scene, translated and at the player's
// large size, is laid out inside its own box, less the margin it keeps clear (the painter
// shrinks what would not fit), and inside the field its own picture draws there: a vector
// picture keeps its proportions, so a button of another shape than its box sits narrower or
// lower in the middle of it. Every line a spot of the room can say is laid out the same way in
// the bubble that says it.
#include <gtest/gtest.h>

#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <regex>
#include <string>

#include "app/startup.h"
#include "flow/text_size.h"
#include "host/locale.h"
#include "platform/headless/headless_backend.h"
#include "platform/sdl/display_painter.h"
#include "rooms/remarks.h"
#include "state/resume_snapshot.h"
#include "tests/support/temp_dir.h"
#include "tests/window/software_target.h"

namespace platform {
namespace {

// The width and height an SVG under content/pictures declares on its root element; zero
// when it declares none (then it fills its box).
host::Vec2 DeclaredSize(const std::string& picture) {
  static std::map<std::string, host::Vec2> known;
  if (auto it = known.find(picture); it != known.end()) return it->second;
  host::Vec2 size{0, 0};
  std::ifstream in(std::filesystem::path(TOBIRA_CONTENT_DIR) / "pictures" / picture);
  std::string head(512, '\0');
  in.read(head.data(), static_cast<std::streamsize>(head.size()));
  head.resize(static_cast<std::size_t>(in.gcount()));
  static const std::regex w(R"re(<svg[^>]*\swidth="([0-9.]+)")re"), h(R"re(<svg[^>]*\sheight="([0-9.]+)")re");
  std::smatch mw, mh;
  if (std::regex_search(head, mw, w) && std::regex_search(head, mh, h))
    size = {std::stof(mw[1].str()), std::stof(mh[1].str())};
  return known[picture] = size;
}

// The part of `box` that the object's own picture covers.
host::Vec2 PictureField(const host::SceneObject& o, host::Vec2 box) {
  if (!o.image || !o.image->picture.ends_with(".svg")) return box;
  const host::Vec2 declared = DeclaredSize(o.image->picture);
  if (declared.x <= 0 || declared.y <= 0) return box;
  const float scale = std::min(box.x / declared.x, box.y / declared.y);
  return {declared.x * scale, declared.y * scale};
}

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
    engine.store().SetInt(tobira::kResumeStateKey, 1);  // so the title shows Resume, translated
    TextPainter painter(target.renderer, 64u << 20);
    const int face = FaceIndexFor(host::LanguageFromTag(language));
    for (const char* scene : {"splash", "gdpr", "title", "room1", "ending1", "ending2"}) {
      ASSERT_FALSE(engine.LoadSceneNow(scene).has_value()) << scene;
      engine.Frame(1.0 / 60);  // the labels take their translations as the scene starts
      engine.set_text_scale(tobira::TextSize::kLargeScale);
      // Lays `text` out as `o`'s label would be and checks it against its box and picture.
      auto fits = [&](const host::SceneObject& o, const std::string& text, const std::string& what) {
        const host::Vec2 size = o.size();
        const host::Rect box = o.text->Box({0, 0, size.x, size.y});
        const PixelRect px{0, 0, static_cast<int>(box.w), static_cast<int>(box.h)};
        const host::Vec2 field = PictureField(o, size);
        const host::Vec2 margin{size.x - box.w, size.y - box.h};
        const std::string picture = o.image ? o.image->picture : "";
        const auto request = DisplayPainter::LabelRequest(text, engine.ScaledFontSize(o.text->font_size), o.text->align,
                                                          o.text->bold, o.text->color, px, 1, face);
        const TextPainter::Block* block = painter.Get(request);
        ASSERT_NE(block, nullptr) << what;
        EXPECT_LE(block->w, px.w) << language << " " << scene << ": " << what << " is wider than its box";
        EXPECT_LE(block->h, px.h) << language << " " << scene << ": " << what << " is taller than its box";
        EXPECT_LE(block->w, std::lround(field.x - margin.x))
            << language << " " << scene << ": " << what << " is wider than its picture " << picture;
        EXPECT_LE(block->h, std::lround(field.y - margin.y))
            << language << " " << scene << ": " << what << " is taller than its picture " << picture;
        ++checked;
      };
      const host::SceneObject* bubble = nullptr;
      if (const auto* remarks = engine.FindFirst<tobira::Remarks>()) bubble = remarks->Bubble.get();
      auto check = [&](const host::SceneObject& o) {
        if (o.text && !o.text->drawn().empty()) fits(o, o.text->drawn(), o.path());
        if (!bubble || !bubble->text) return;
        for (const auto& c : o.components())
          if (const auto* remark = dynamic_cast<const tobira::Remark*>(c.get()))
            fits(*bubble, remark->InLanguage(), o.path() + "'s line \"" + remark->text + "\"");
      };
      for (const auto& r : engine.roots()) host::WalkTree(*r, check);
      painter.Clear();
    }
  }
  EXPECT_GT(checked, 400) << "the scenes' labels were walked";
  TTF_Quit();
}

}  // namespace
}  // namespace platform
