#include "flow/fade_manager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <optional>

#include "app/game_registry.h"
#include "host/registry.h"
#include "tests/support/game_fixture.h"
#include "tests/support/temp_dir.h"

namespace tobira::testing {
namespace {

// The engine on a content folder of its own: two tiny scenes to fade between, the second
// with a duplicate FadeManager of its own.
class Fade : public GameFixture {
 protected:
  Fade() {
    std::filesystem::create_directories(content / "scenes");
    std::ofstream(content / "scenes/next.yaml") << "objects:\n  - name: NextMarker\n";
    std::ofstream(content / "scenes/other.yaml")
        << "objects:\n  - name: OtherMarker\n  - name: LateManagers\n    components: [FadeManager]\n";
    engine.reset();
    engine = std::make_unique<host::Engine>(
        tobira::GameRegistry(), host::Services{&backend.audio(), &store, &backend.system()}, content.path());
    engine->log().set_echo(false);
    Load(std::string("objects:") + kManagers + "  - name: FirstMarker\n");
    Frames(1);
  }

  FadeManager& fade() { return *FadeManager::Instance(); }

  // The overlay's opacity as drawn in the last frame, or nothing when it is not drawn.
  std::optional<float> DrawnOpacity() {
    std::optional<float> out;
    for (const auto& item : engine->display_list().items)
      if (item.kind == host::DrawItem::Kind::Texture) {
        EXPECT_EQ(item.rect, host::CanvasRect()) << "the overlay covers the whole screen";
        EXPECT_EQ((host::Color{item.color.r, item.color.g, item.color.b, 0}), (host::Color{0, 0, 0, 0})) << "black";
        out = item.color.a;
      }
    return out;
  }

  TempDir content;
};

constexpr std::optional<float> kNone = std::nullopt;

TEST_F(Fade, IntervalOneAtQuarterSecondFramesDrawsTheElevenFrames) {
  fade().LoadLevel("next", 1);  // from a tap: the first step runs at once
  struct Frame {
    std::optional<float> opacity;
    const char* scene;
  } expected[] = {
      {0.25F, "test"}, {0.5F, "test"}, {0.75F, "test"}, {1.0F, "test"},  // frames 2-5 of the fade-out
      {1.0F, "next"},                                                    // 6: the load, drawn black
      {0.75F, "next"}, {0.5F, "next"}, {0.25F, "next"}, {0.0F, "next"},  // 7-10: the fade-in
      {kNone, "next"},                                                   // 11: the overlay is gone
  };
  // Frame 1 is the tap's own frame: the routine set opacity 0 there.
  EXPECT_TRUE(fade().is_fading());
  EXPECT_EQ(fade().fade_alpha(), 0.0F);
  int n = 2;
  for (const auto& e : expected) {
    Frames(1);
    EXPECT_EQ(DrawnOpacity(), e.opacity) << "frame " << n;
    EXPECT_EQ(engine->scene_name(), e.scene) << "frame " << n;
    ++n;
  }
  EXPECT_FALSE(fade().is_fading());
  EXPECT_EQ(fade().fade_alpha(), 0.0F) << "keeps its last value";
  Frames(3);
  EXPECT_EQ(DrawnOpacity(), kNone);
  EXPECT_EQ(engine->scene_name(), "next") << "a finished routine does not run again";
}

TEST_F(Fade, AnIntervalThatTheFramesMissEndsJustShortOfBlackAndClear) {
  fade().LoadLevel("next", 0.9F);
  std::vector<float> drawn;
  for (int i = 0; i < 12; ++i) {
    Frames(1);
    if (auto a = DrawnOpacity()) drawn.push_back(*a);
  }
  // Out: 0.25/0.9, 0.5/0.9, 0.75/0.9 (just below 1); the load frame black; in: down to 1 - 0.75/0.9.
  const std::vector<float> want = {0.25F / 0.9F,     0.5F / 0.9F,     0.75F / 0.9F,    1.0F,
                                   1 - 0.25F / 0.9F, 1 - 0.5F / 0.9F, 1 - 0.75F / 0.9F};
  ASSERT_EQ(drawn.size(), want.size());
  for (std::size_t i = 0; i < want.size(); ++i) EXPECT_NEAR(drawn[i], want[i], 1e-6) << i;
}

TEST_F(Fade, ACutOfIntervalZeroLoadsInTheNextFrameAndDrawsNothing) {
  fade().LoadLevel("next", 0);
  EXPECT_FALSE(fade().is_fading());
  for (int frame = 2; frame <= 5; ++frame) {
    Frames(1);
    EXPECT_EQ(DrawnOpacity(), kNone) << "frame " << frame;
    EXPECT_FALSE(std::isnan(fade().fade_alpha()));
    EXPECT_EQ(engine->scene_name(), "next") << "the load comes in the frame after the call";
  }
}

TEST_F(Fade, TheFractionNeverDividesByZero) {
  struct Case {
    float elapsed, interval, want;
  } cases[] = {
      {0, 0, 1},                                  // a cut: taken as done
      {0.25F, 0, 1}, {0.5F, 1, 0.5F}, {2, 1, 1},  // limited to 1
      {-1, 1, 0},                                 // and to 0
      {0, -1, 1},
  };
  for (const auto& c : cases) {
    const float f = FadeFraction(c.elapsed, c.interval);
    EXPECT_FALSE(std::isnan(f));
    EXPECT_EQ(f, c.want) << c.elapsed << " / " << c.interval;
  }
}

TEST_F(Fade, TwoTransitionsSideBySideEachLoadTheFirstToEndRemovesTheOverlay) {
  fade().LoadLevel("next", 1);
  Frames(2);
  fade().LoadLevel("other", 1);  // two frames later, from a second tap
  std::vector<std::string> scenes;
  std::vector<std::optional<float>> drawn;
  for (int i = 0; i < 13; ++i) {
    Frames(1);
    scenes.push_back(engine->scene_name());
    drawn.push_back(DrawnOpacity());
  }
  // First routine loads "next" in its sixth frame; the second loads "other" two frames later.
  EXPECT_EQ(scenes[2], "next");
  EXPECT_EQ(scenes[3], "next");
  EXPECT_EQ(scenes[4], "other");
  // Both write the opacity each frame; the second writes last, so its value is drawn
  // (the first would have drawn 0.75 there).
  EXPECT_EQ(drawn[0], 0.25F);
  EXPECT_EQ(drawn[6], 0.5F);
  // The first ends in its eleventh frame and takes the overlay away while the second still
  // runs (it would have drawn 0.25, then 0).
  EXPECT_EQ(drawn[7], kNone);
  EXPECT_TRUE(std::all_of(drawn.begin() + 7, drawn.end(), [](auto d) { return !d; }));
  EXPECT_EQ(scenes.back(), "other");
  EXPECT_EQ(engine->FindFirst<FadeManager>(), &fade()) << "the duplicate in \"other\" removed itself";
}

TEST_F(Fade, ADuplicateInTheLoadedSceneLeavesTheRunningTransitionAlone) {
  FadeManager* first = &fade();
  first->LoadLevel("other", 1);
  for (int i = 0; i < 5; ++i) Frames(1);
  ASSERT_EQ(engine->scene_name(), "other");
  std::vector<std::optional<float>> drawn;
  for (int i = 0; i < 5; ++i) {
    Frames(1);
    drawn.push_back(DrawnOpacity());
  }
  EXPECT_EQ(FadeManager::Instance(), first);
  EXPECT_EQ(drawn, (std::vector<std::optional<float>>{0.75F, 0.5F, 0.25F, 0.0F, kNone}));
  EXPECT_NE(engine->Find("LateManagers"), nullptr) << "only the component goes; its object stays";
}

}  // namespace
}  // namespace tobira::testing
