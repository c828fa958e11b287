// Every scene of the game loads through the real registry (after the splash, as a player
// reaches it), and every picture and sound it names exists.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <set>

#include "host/sound_manifest.h"
#include "platform/sdl/raster_sizes.h"
#include "tests/support/game_fixture.h"

namespace tobira::testing {
namespace {

namespace fs = std::filesystem;

// The scenes a player reaches by name; the other files of content/scenes are included by these.
const char* const kScenes[] = {"gdpr", "title", "room1", "ending1", "ending2", "demo_strip"};

class ContentScenes : public GameFixture {
 protected:
  void CheckMedia(const std::string& scene) {
    const fs::path pictures = fs::path(TOBIRA_CONTENT_DIR) / "pictures";
    const fs::path sounds = fs::path(TOBIRA_CONTENT_DIR) / "sounds";
    const auto& manifest = host::SoundManifest::Of(TOBIRA_CONTENT_DIR);
    auto check = [&](host::SceneObject& o) {
      if (o.image && !o.image->picture.empty() && o.image->picture.rfind("standin:", 0) != 0) {
        const fs::path p = o.image->picture[0] == '/' ? fs::path(o.image->picture) : pictures / o.image->picture;
        EXPECT_TRUE(fs::exists(p)) << scene << ": " << o.path() << " shows " << p;
      }
      if (o.audio && !o.audio->clip.empty()) {
        const std::string clip = manifest.ResolveClip(o.audio->clip);
        EXPECT_FALSE(clip.empty()) << scene << ": " << o.path() << " plays " << o.audio->clip;
        if (!clip.empty()) {
          EXPECT_TRUE(fs::exists(sounds / clip)) << scene << ": " << o.path() << " plays " << clip;
        }
      }
    };
    for (const auto& r : engine->roots()) host::WalkTree(*r, check);
  }
};

TEST_F(ContentScenes, EverySceneLoadsAfterTheSplashAndItsMediaExist) {
  LoadContent("splash");
  CheckMedia("splash");
  for (const char* scene : kScenes) {
    SCOPED_TRACE(scene);
    if (!fs::exists(fs::path(TOBIRA_CONTENT_DIR) / "scenes" / (std::string(scene) + ".yaml"))) {
      ADD_FAILURE() << "missing scene " << scene;
      continue;
    }
    LoadContent(scene);
    Frames(2);
    CheckMedia(scene);
  }
  for (const auto& line : engine->log().lines()) ADD_FAILURE() << "logged: " << line;
}

TEST_F(ContentScenes, TheSoundManifestNamesEveryEffectAndExistingFiles) {
  std::string error;
  auto manifest = host::SoundManifest::Load(TOBIRA_CONTENT_DIR, &error);
  ASSERT_TRUE(manifest) << error;
  EXPECT_EQ(manifest->effects().size(), 30U);
  for (const auto& e : manifest->effects())
    EXPECT_TRUE(fs::exists(fs::path(TOBIRA_CONTENT_DIR) / "sounds" / e.file)) << e.file;
  for (const char* key : {"title", "room", "ending1", "ending2", "water"})
    EXPECT_NE(manifest->Music(key), nullptr) << key;
}

// A scenery picture laid over a view is cut from that view's drawing: its viewBox is its own
// rectangle in the view's units (1000 x 1000, y down), so it lies exactly over the base picture.
// Moving one in the scene file without drawing the room again would show a seam.
TEST_F(ContentScenes, SceneryOverlaysAreCutFromTheirViewsAtTheirOwnPlace) {
  LoadContent("splash");
  LoadContent("room1");
  const std::regex view_box(R"re(viewBox="([-0-9.]+) ([-0-9.]+) ([-0-9.]+) ([-0-9.]+)")re");
  for (int n = 1; n <= 9; ++n) {
    const std::string name = "Kesi" + std::to_string(n);
    SCOPED_TRACE(name);
    host::SceneObject* o = nullptr;  // Kesi5 and Kesi6 start hidden, so look through every object
    for (const auto& r : engine->roots())
      if (!o) o = host::FindInTree(*r, [&](const host::SceneObject& x) { return x.name() == name; });
    ASSERT_NE(o, nullptr);
    ASSERT_TRUE(o->image.has_value());
    ASSERT_NE(o->parent(), nullptr);
    EXPECT_EQ(o->parent()->size().x, 1000.0F) << "lies on " << o->parent()->path();
    std::ifstream in(fs::path(TOBIRA_CONTENT_DIR) / "pictures" / o->image->picture);
    const std::string svg((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::smatch m;
    ASSERT_TRUE(std::regex_search(svg, m, view_box)) << o->image->picture;
    const auto pos = o->local_position();
    const auto size = o->size();
    EXPECT_NEAR(std::stof(m[1]), 500 + pos.x - size.x / 2, 0.5F);
    EXPECT_NEAR(std::stof(m[2]), 500 - pos.y - size.y / 2, 0.5F);
    EXPECT_NEAR(std::stof(m[3]), size.x, 0.5F);
    EXPECT_NEAR(std::stof(m[4]), size.y, 0.5F);
  }
}

// SDL_image's SVG rasteriser draws no <text> and no <use>, ignores clip paths, masks and
// filters, and draws dashed strokes differently from one run to the next: a picture that
// uses any of them is one the game draws only from the build's rasters, and says its size.
TEST(ContentPictures, WhatTheGameCannotRasteriseIsDrawnFromRasters) {
  const char* const kUnreliable[] = {"<text", "<use", "clipPath", "clip-path", "<mask", "<filter", "stroke-dasharray"};
  int checked = 0;
  for (const auto& entry : fs::recursive_directory_iterator(fs::path(TOBIRA_CONTENT_DIR) / "pictures")) {
    if (entry.path().extension() != ".svg") continue;
    ++checked;
    std::ifstream in(entry.path());
    const std::string svg((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    for (const char* what : kUnreliable) {
      if (svg.find(what) == std::string::npos) continue;
      EXPECT_TRUE(platform::NeedsBuildRaster(svg)) << entry.path() << " uses " << what;
      EXPECT_TRUE(std::regex_search(svg, std::regex(R"(<svg\b[^>]*\swidth="[0-9.]+"[^>]*\sheight="[0-9.]+")")))
          << entry.path() << " uses " << what << " and gives no width and height for its rasters";
    }
  }
  EXPECT_GT(checked, 0);
}

}  // namespace
}  // namespace tobira::testing
