// How the picture cache classes what it rasterises: a picture that covers its rectangle is
// copied without blending even where two of its shapes meet between pixels, and one that
// shows nothing is not drawn at all.
#include <gtest/gtest.h>

#include <SDL.h>

#include <chrono>
#include <fstream>
#include <string>
#include <thread>

#include "platform/sdl/picture_cache.h"
#include "tests/support/temp_dir.h"
#include "tests/window/software_target.h"
#include "tests/window/test_pictures.h"

namespace platform {
namespace {

// A software renderer to make textures for, and a folder of pictures.
class PictureCacheTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_NE(renderer_, nullptr) << SDL_GetError(); }
  // A picture of 100 x 100 units with these shapes.
  void Write(const std::string& name, const std::string& shapes) {
    std::ofstream(dir_ / name)
        << R"(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="100" viewBox="0 0 100 100">)" << shapes
        << "</svg>";
  }
  // The colour the texture shows in its middle, drawn onto the target.
  SDL_Color ColourOf(SDL_Texture* t) {
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_NONE);
    SDL_RenderCopy(renderer_, t, nullptr, nullptr);
    SDL_RenderFlush(renderer_);
    const Uint32 px = static_cast<const Uint32*>(target_.surface->pixels)[100 * target_.surface->pitch / 4 + 100];
    SDL_Color c{};
    SDL_GetRGB(px, target_.surface->format, &c.r, &c.g, &c.b);
    return c;
  }
  test_support::SoftwareTarget target_{200, 200};
  SDL_Renderer* renderer_ = target_.renderer;
  tobira::testing::TempDir dir_;
};

TEST_F(PictureCacheTest, ClassesPicturesByWhatTheyCover) {
  struct Case {
    const char* what;
    const char* shapes;
    bool opaque, empty;
  };
  const Case cases[] = {
      {"a wall and a floor meeting between pixels",
       R"(<rect width="100" height="64.3" fill="#c0a080"/><rect y="64.3" width="100" height="35.7" fill="#604020"/>)",
       true, false},
      {"a see-through pane", R"(<rect width="100" height="100" fill="#336699" fill-opacity="0.3"/>)", false, false},
      {"a coin on nothing", R"(<circle cx="50" cy="50" r="30" fill="#d0a020"/>)", false, false},
      {"a tap area drawn as nothing", R"(<rect width="100" height="100" fill="#000" fill-opacity="0"/>)", false, true},
  };
  int n = 0;
  for (const Case& c : cases) {
    const std::string name = "p" + std::to_string(n++) + ".svg";
    Write(name, c.shapes);
    PictureCache cache(renderer_, dir_.path(), "", 1 << 20);
    const PictureCache::Picture p = cache.Get(name, 77, 77);  // a scale that puts edges between pixels
    EXPECT_EQ(p.texture == nullptr, c.empty) << c.what << ": only a picture that shows something has a texture";
    EXPECT_EQ(p.opaque, c.opaque) << c.what;
    EXPECT_EQ(p.empty, c.empty) << c.what;
    const long made = cache.stats().rasterised;
    EXPECT_EQ(cache.Get(name, 150, 90).empty, c.empty) << c.what << ": at another size too";
    if (c.empty) {
      EXPECT_EQ(cache.stats().rasterised, made) << c.what << ": known empty without rasterising again";
    }
  }
}

// Pictures made ahead are held packed while the window keeps asking for them, even over
// budget, go once it stops, and become textures when drawn without being made again.
TEST_F(PictureCacheTest, KeepsWhatIsAskedForAheadAndDropsWhatNoLongerIs) {
  for (const char* name : {"near.svg", "far.svg"}) Write(name, R"(<circle cx="50" cy="50" r="40" fill="#d0a020"/>)");
  PictureCache cache(renderer_, dir_.path(), "", 1);  // a budget nothing fits in
  // Asked for every round, as the window asks for what may come next.
  test_support::MadeAhead(cache, {{"near.svg", 120}, {"far.svg", 120}});
  EXPECT_EQ(cache.stats().entries, 2U) << "both kept while asked for";
  EXPECT_EQ(cache.stats().bytes, 0U) << "held packed until drawn";
  EXPECT_GT(cache.stats().packed_bytes, 0U);
  for (int i = 0; i < 3; ++i) {  // now only the near one
    cache.Prefetch("near.svg", 120, 120);
    cache.EndFrame();
  }
  EXPECT_EQ(cache.stats().entries, 1U) << "the one no longer asked for is gone";
  const PictureCache::Picture held = cache.Held("near.svg", 120, 120);
  EXPECT_NEAR(held.width, 120, 1) << "at the size asked for";
  EXPECT_FALSE(held.opaque) << "a coin on nothing";
  const PictureCache::Picture drawn = cache.Get("near.svg", 120, 120);
  ASSERT_NE(drawn.texture, nullptr) << "unpacked when drawn";
  int w = 0, h = 0;
  SDL_QueryTexture(drawn.texture, nullptr, nullptr, &w, &h);
  EXPECT_EQ(w, held.width);
  EXPECT_EQ(h, held.height);
  EXPECT_EQ(cache.stats().rasterised, 0) << "nothing was made on the drawing thread";
}

// A picture on screen keeps its texture though frames that redraw only what changed do not
// draw it; once off screen, its texture goes over budget.
TEST_F(PictureCacheTest, KeepsTheTextureOfWhatIsOnScreen) {
  Write("wall.svg", R"(<rect width="100" height="100" fill="#c0a080"/>)");
  PictureCache cache(renderer_, dir_.path(), "", 1);  // a budget nothing fits in
  ASSERT_NE(cache.Get("wall.svg", 90, 90).texture, nullptr);
  cache.EndFrame();
  for (int frame = 0; frame < 3; ++frame) {
    cache.Showing("wall.svg", 90, 90);
    cache.EndFrame();
  }
  EXPECT_NE(cache.Held("wall.svg", 90, 90).texture, nullptr) << "kept while on screen";
  cache.EndFrame();
  cache.EndFrame();
  EXPECT_EQ(cache.Held("wall.svg", 90, 90).texture, nullptr) << "gone once off screen";
}

// A view drawn in place of another of its size unpacks into the texture the other no longer
// needs, when the other is off screen or under an opaque picture and can come back from its
// packed form. The other comes back whole when it is drawn again.
TEST_F(PictureCacheTest, AViewTakesOverTheTextureOfOneNoLongerShown) {
  Write("wall.svg", test_support::Striped("#ff2020", "#c02020"));
  Write("door.svg", test_support::Striped("#2020ff", "#2020c0"));
  struct Case {
    const char* what;
    bool wall_made_ahead;  // else made in the frame: nothing to come back from
    bool on_screen, covered;
    int door_size;
    bool taken;
  };
  const Case cases[] = {
      {"the wall off screen", true, false, false, 120, true},
      {"the wall under an opaque close-up", true, true, true, 120, true},
      {"the wall still on screen", true, true, false, 120, false},
      {"the door at another size", true, false, false, 90, false},
      {"the wall made in the frame, under a close-up", false, true, true, 120, false},
  };
  for (const Case& c : cases) {
    PictureCache cache(renderer_, dir_.path(), "", 10000);  // no texture fits, the packed pictures do
    if (c.wall_made_ahead) test_support::MadeAhead(cache, {{"wall.svg", 120}});
    test_support::MadeAhead(cache, {{"door.svg", c.door_size}});
    SDL_Texture* wall = cache.Get("wall.svg", 120, 120).texture;
    ASSERT_NE(wall, nullptr) << c.what;
    cache.EndFrame();
    if (c.on_screen) cache.Showing("wall.svg", 120, 120, c.covered);
    SDL_Texture* door = cache.Get("door.svg", c.door_size, c.door_size).texture;
    ASSERT_NE(door, nullptr) << c.what;
    EXPECT_EQ(door == wall, c.taken) << c.what;
    EXPECT_EQ(cache.Held("wall.svg", 120, 120).texture == nullptr, c.taken) << c.what;
    const SDL_Color d = ColourOf(door);
    EXPECT_TRUE(d.b > 150 && d.r < 100) << c.what << ": the door shows, not the wall";
    cache.EndFrame();
    const SDL_Color w = ColourOf(cache.Get("wall.svg", 120, 120).texture);
    EXPECT_TRUE(w.r > 150 && w.b < 100) << c.what << ": the wall comes back";
    EXPECT_EQ(cache.stats().rasterised, c.wall_made_ahead ? 0 : 1) << c.what;
  }
}

// A view made in a frame has no packed form to come back from: once left it stays a frame,
// so that it is not made again behind the player, unless the frame makes a picture itself
// and needs the memory first.
TEST_F(PictureCacheTest, AViewMadeInAFrameStaysAFrameAfterItIsLeft) {
  Write("wall.svg", test_support::Striped("#ff2020", "#c02020"));
  Write("door.svg", test_support::Striped("#2020ff", "#2020c0"));
  for (const bool door_made_ahead : {true, false}) {
    PictureCache cache(renderer_, dir_.path(), "", 10000);  // no texture fits
    if (door_made_ahead) test_support::MadeAhead(cache, {{"door.svg", 120}});
    ASSERT_NE(cache.Get("wall.svg", 120, 120).texture, nullptr);
    cache.EndFrame();
    ASSERT_NE(cache.Get("door.svg", 120, 120).texture, nullptr);  // the wall left
    EXPECT_EQ(cache.Held("wall.svg", 120, 120).texture != nullptr, door_made_ahead)
        << (door_made_ahead ? "kept while the frame unpacks the door" : "let go before the door is made");
    cache.EndFrame();
    EXPECT_EQ(cache.Held("wall.svg", 120, 120).texture != nullptr, door_made_ahead) << "a frame after it is left";
    cache.EndFrame();
    EXPECT_EQ(cache.Held("wall.svg", 120, 120).texture, nullptr) << "and no longer";
  }
}

// A view the frame had to make itself is packed on a worker afterwards: from then on it lends
// its texture to the next view of its size, as one made ahead does, and comes back from its
// packed form without being made again. A small picture is not worth it.
TEST_F(PictureCacheTest, AViewMadeInAFrameIsPackedAfterwards) {
  Write("wall.svg", test_support::Striped("#ff2020", "#c02020"));
  Write("door.svg", test_support::Striped("#2020ff", "#2020c0"));
  struct Case {
    const char* what;
    int side;
    bool lent;
  };
  const Case cases[] = {
      {"a view (over a megabyte)", 600, true},
      {"a small picture", 120, false},
  };
  for (const Case& c : cases) {
    PictureCache cache(renderer_, dir_.path(), "", 10000);  // no texture fits, the packed pictures do
    test_support::MadeAhead(cache, {{"door.svg", c.side}});
    SDL_Texture* wall = cache.Get("wall.svg", c.side, c.side).texture;
    ASSERT_NE(wall, nullptr) << c.what;
    cache.EndFrame();
    ASSERT_TRUE(cache.WaitForWorkers(test_support::kWorkersDeadline))
        << c.what << ": the workers had not packed the wall within " << test_support::kWorkersDeadline.count() << " s";
    cache.AdoptFinished();
    EXPECT_EQ(cache.stats().packed_bytes > 0 && cache.Held("wall.svg", c.side, c.side).texture == wall, true)
        << c.what << ": still on its texture";
    SDL_Texture* door = cache.Get("door.svg", c.side, c.side).texture;
    ASSERT_NE(door, nullptr) << c.what;
    EXPECT_EQ(door == wall, c.lent) << c.what;
    const SDL_Color d = ColourOf(door);
    EXPECT_TRUE(d.b > 150 && d.r < 100) << c.what << ": the door shows";
    cache.EndFrame();
    cache.EndFrame();
    const SDL_Color w = ColourOf(cache.Get("wall.svg", c.side, c.side).texture);
    EXPECT_TRUE(w.r > 150 && w.b < 100) << c.what << ": the wall comes back";
    EXPECT_EQ(cache.stats().rasterised, c.lent ? 1 : 2) << c.what << ": made again only when it had no packed form";
  }
}

// A frame needing a picture a worker has started on waits for the worker and takes its
// pixels, rather than making it a second time beside it, however long it takes to make.
TEST_F(PictureCacheTest, AFrameTakesThePictureAWorkerIsMaking) {
  // Many large shapes over each other take many frames' time to make at this size.
  std::string shapes;
  for (int i = 0; i < 30; ++i)
    shapes +=
        "<circle cx=\"" + std::to_string(40 + i % 20) + "\" cy=\"50\" r=\"45\" fill=\"#20c020\" fill-opacity=\"0.5\"/>";
  Write("misty.svg", shapes);
  constexpr int kSide = 600;
  PictureCache cache(renderer_, dir_.path(), "", 10000);
  cache.set_wait_for_worker(test_support::kWorkersDeadline);  // under emulation it takes long
  cache.Prefetch("misty.svg", kSide, kSide);
  cache.EndFrame();  // the workers start
  const auto until = std::chrono::steady_clock::now() + test_support::kWorkersDeadline;
  while (!cache.Making("misty.svg", kSide, kSide) && std::chrono::steady_clock::now() < until)
    std::this_thread::yield();
  ASSERT_TRUE(cache.Making("misty.svg", kSide, kSide))
      << "no worker started on the picture within " << test_support::kWorkersDeadline.count() << " s";
  const PictureCache::Picture p = cache.Get("misty.svg", kSide, kSide);
  ASSERT_NE(p.texture, nullptr) << cache.TakeError("misty.svg");
  const SDL_Color c = ColourOf(p.texture);
  EXPECT_TRUE(c.g > 150 && c.r < 100) << "the picture shows";
  EXPECT_EQ(cache.stats().rasterised, 0) << "the frame made it a second time";
  EXPECT_EQ(cache.stats().prefetched, 1) << "taken from the worker";
  ASSERT_TRUE(cache.WaitForWorkers(test_support::kWorkersDeadline));
  cache.EndFrame();
  EXPECT_EQ(cache.stats().entries, 1U);
  EXPECT_EQ(cache.stats().rasterised, 0) << "made again after it was taken";
}

// Once the window has asked for what comes next, the pictures held packed for the place
// just left go past their budget at once, before the workers make the new ones.
TEST_F(PictureCacheTest, LetsGoWhatIsNoLongerAskedForOnceTheNextIsAsked) {
  for (const char* name : {"left1.svg", "left2.svg", "ahead.svg"})
    Write(name, R"(<circle cx="50" cy="50" r="40" fill="#d0a020"/>)");
  PictureCache cache(renderer_, dir_.path(), "", 1);  // a budget nothing fits in
  test_support::MadeAhead(cache, {{"left1.svg", 120}, {"left2.svg", 120}});
  ASSERT_EQ(cache.stats().entries, 2U);
  cache.Prefetch("ahead.svg", 120, 120);  // the next round asks for something else
  cache.EndRound();
  EXPECT_EQ(cache.stats().entries, 0U) << "the pictures of the place left are gone before the next is made";
  EXPECT_EQ(cache.stats().packed_bytes, 0U);
}

// Small pictures off screen keep their textures within the budget, however large the
// picture on screen; past it the least recently drawn go.
TEST_F(PictureCacheTest, KeepsTexturesOffScreenWithinTheBudget) {
  Write("wall.svg", test_support::Striped("#c0a080", "#a08060"));
  for (const char* knob : {"knob1.svg", "knob2.svg", "knob3.svg"})
    Write(knob, R"(<circle cx="50" cy="50" r="40" fill="#d0a020"/>)");
  const std::size_t knob_bytes = std::size_t{20} * 20 * 4;
  PictureCache cache(renderer_, dir_.path(), "", knob_bytes * 5 / 2);  // two knobs and a half
  test_support::MadeAhead(cache, {{"knob1.svg", 20}, {"knob2.svg", 20}, {"knob3.svg", 20}});
  for (const char* picture : {"wall.svg", "knob1.svg", "knob2.svg", "knob3.svg"})
    ASSERT_NE(cache.Get(picture, picture[0] == 'w' ? 150 : 20, picture[0] == 'w' ? 150 : 20).texture, nullptr);
  cache.EndFrame();
  ASSERT_NE(cache.Get("wall.svg", 150, 150).texture, nullptr);  // the next frame draws only the wall
  cache.EndFrame();
  EXPECT_EQ(cache.Held("knob1.svg", 20, 20).texture, nullptr) << "the least recently drawn goes back to packed";
  EXPECT_NE(cache.Held("knob2.svg", 20, 20).texture, nullptr);
  EXPECT_NE(cache.Held("knob3.svg", 20, 20).texture, nullptr);
  EXPECT_NE(cache.Held("wall.svg", 150, 150).texture, nullptr) << "drawn this frame";
}

}  // namespace
}  // namespace platform
