// The build's rasters of the large pictures: made only for large SVGs and kept current,
// and standing in for their SVG in the window only where they show it as sharply.
#include <gtest/gtest.h>

#include <SDL.h>

#include <filesystem>
#include <fstream>

#include "platform/sdl/picture_cache.h"
#include "tests/support/temp_dir.h"
#include "tests/window/software_target.h"
#include "tools/prerender/prerender.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

// Checks the prerenderer and the picture cache that uses its rasters, on single-colour SVGs
// written to temporary folders. The first tests run the prerenderer repeatedly over the same
// folders and read its report, then try its size reader on single tags. The fixture after them
// makes a raster, changes the SVG's colour behind it and draws through a cache, so that the colour
// in the middle tells which file was used. File times decide whether a raster is current, so the
// fixture sets them itself.
void WriteSvg(const std::string& path, int w, int h, const char* colour) {
  std::ofstream(path) << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << w << "\" height=\"" << h
                      << "\" viewBox=\"0 0 " << w << ' ' << h << "\"><rect width=\"" << w << "\" height=\"" << h
                      << "\" fill=\"" << colour << "\"/></svg>";
}

TEST(Prerender, MakesTheLargePicturesAndKeepsThemCurrent) {
  tobira::testing::TempDir dir;
  const std::string pictures = dir / "pictures", rasters = dir / "rasters";
  fs::create_directories(pictures + "/room");
  WriteSvg(pictures + "/room/stage.svg", 1000, 1000, "#806040");
  WriteSvg(pictures + "/icon.svg", 200, 200, "#806040");
  tools::PrerenderReport r = tools::Prerender(pictures, rasters, tools::kMinPrerenderPixels, 2);
  EXPECT_TRUE(r.errors.empty());
  EXPECT_EQ(r.made, 1);
  EXPECT_EQ(r.small, 1);
  // The raster keeps the picture's subfolder and full name, with .webp added after .svg.
  EXPECT_TRUE(fs::is_regular_file(rasters + "/room/stage.svg.webp"));
  EXPECT_FALSE(fs::exists(rasters + "/icon.svg.webp"));

  r = tools::Prerender(pictures, rasters, tools::kMinPrerenderPixels, 2);
  EXPECT_EQ(r.made, 0) << "nothing changed: nothing is made again";
  // The small icon is not counted here, since it has no raster to be current.
  EXPECT_EQ(r.current, 1);

  fs::remove(pictures + "/room/stage.svg");
  // The stream is a temporary that closes at the end of the statement, so the file is complete
  // before the next run.
  std::ofstream(rasters + "/stray.tmp") << "half a file";
  r = tools::Prerender(pictures, rasters, tools::kMinPrerenderPixels, 2);
  EXPECT_EQ(r.removed, 2) << "the raster of a picture that is gone, and a stray file";
  EXPECT_FALSE(fs::exists(rasters + "/room/stage.svg.webp"));
}

TEST(Prerender, ReadsThePictureSizeFromTheRootElement) {
  struct Case {
    const char* svg;
    bool found;
    int w, h;
  };
  // Sizes are rounded, 12.6px to 13, and stroke-width must not be taken for width. Percentages, a
  // viewBox alone or another root element give no size. The tags are never closed, so the start of
  // a file is enough to read from.
  const Case cases[] = {
      {R"(<svg xmlns="http://www.w3.org/2000/svg" width="1000" height="1300" viewBox="0 0 1000 1300">)", true, 1000,
       1300},
      {"<?xml version=\"1.0\"?>\n<svg\n  width='12.6px'\n  height=\"3\">", true, 13, 3},
      {R"(<svg stroke-width="3" height="5" width="4">)", true, 4, 5},
      {R"(<svg viewBox="0 0 10 10">)", false, 0, 0},
      {R"(<svg width="100%" height="100%">)", false, 0, 0},
      {R"(<rect width="9" height="9"/>)", false, 0, 0},
  };
  for (const Case& c : cases) {
    int w = 0, h = 0;
    EXPECT_EQ(tools::SvgSize(c.svg, &w, &h), c.found) << c.svg;
    // Without a size found, the values of w and h are left open.
    if (c.found) {
      EXPECT_EQ(w, c.w) << c.svg;
      EXPECT_EQ(h, c.h) << c.svg;
    }
  }
}

// A 500 x 500 picture whose raster is green while its SVG is red: the colour drawn tells
// which one the cache used.
class RasterStandIn : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NE(renderer_, nullptr) << SDL_GetError();
    fs::create_directories(pictures_);
    WriteSvg(svg_, 500, 500, "#00ff00");
    // Must run while the SVG is still green; the count of 1 shows that the raster was really made.
    ASSERT_EQ(tools::Prerender(pictures_, rasters_, tools::kMinPrerenderPixels, 1).made, 1);
    WriteSvg(svg_, 500, 500, "#ff0000");
    SetAge(raster_, 10);  // made after the SVG's last change
  }
  // A negative number makes the file older than the SVG. Setting the time outright spares the
  // tests a wait and does not depend on how finely the file system keeps time.
  void SetAge(const std::string& path, int seconds_newer_than_svg) {
    fs::last_write_time(path, fs::last_write_time(svg_) + std::chrono::seconds(seconds_newer_than_svg));
  }
  // Whether the picture drawn at w x h came from the raster (green) or the SVG (red).
  std::string Source(int w, int h) {
    // A new cache for each call, so that no picture from an earlier size or an earlier raster is
    // reused. It has to outlive the drawing below, because the texture is the cache's.
    PictureCache cache(renderer_, pictures_, rasters_, 1 << 24);
    const PictureCache::Picture p = cache.Get("big.svg", w, h);
    if (!p.texture) return "nothing";
    const SDL_Rect dst{0, 0, w, h};
    SDL_RenderCopy(renderer_, p.texture, nullptr, &dst);
    // SDL may hold drawing commands back; the surface is read directly, so they must be carried
    // out first.
    SDL_RenderFlush(renderer_);
    // The middle of the drawn rectangle: for 500 x 300 that is row 150, column 250.
    const Uint32 px = static_cast<const Uint32*>(surface_->pixels)[(h / 2) * (surface_->pitch / 4) + w / 2];
    // The limits leave room for small shifts from compression or scaling, while a mix of both
    // colours ends up as "other".
    if (((px >> 8) & 255) > 200 && ((px >> 16) & 255) < 50) return "raster";
    if (((px >> 16) & 255) > 200 && ((px >> 8) & 255) < 50) return "svg";
    return "other";
  }

  // The order matters here: each path is built from the members above it, and the surface and
  // renderer are taken from target_.
  tobira::testing::TempDir dir_;
  const std::string pictures_ = dir_ / "pictures", rasters_ = dir_ / "rasters";
  const std::string svg_ = pictures_ + "/big.svg", raster_ = rasters_ + "/big.svg.webp";
  // Large enough for the 600 x 600 case, the largest one drawn.
  test_support::SoftwareTarget target_{700, 700};
  SDL_Surface* surface_ = target_.surface;
  SDL_Renderer* renderer_ = target_.renderer;
};

TEST_F(RasterStandIn, OnlyWhereItShowsThePictureAsSharply) {
  struct Case {
    const char* what;
    int w, h;
    const char* source;
  };
  // The limit is half the raster's size, itself included: 250 of 500 still uses the raster, while
  // 240, or 0.48, goes to the SVG. 500 x 300 would fit within the raster but has other
  // proportions.
  const Case cases[] = {
      {"at its own size", 500, 500, "raster"},
      {"three quarters of it, scaled smoothly", 375, 375, "raster"},
      {"half of it", 250, 250, "raster"},
      {"under half: scaling would blur", 240, 240, "svg"},
      {"larger: it would be enlarged", 600, 600, "svg"},
      {"another shape", 500, 300, "svg"},
  };
  for (const Case& c : cases) EXPECT_EQ(Source(c.w, c.h), c.source) << c.what;
}

TEST_F(RasterStandIn, NeverWhenStaleBrokenOrMissing) {
  SetAge(raster_, -10);
  EXPECT_EQ(Source(500, 500), "svg") << "the SVG changed after the raster was made";
  std::ofstream(raster_, std::ios::trunc) << "RIFF\x10\0\0\0WEBPVP8L garbage, not a picture";
  // Writing the file gave it a new time. Putting it 10 seconds ahead of the SVG again means that
  // the raster is refused for its content and not for its age.
  SetAge(raster_, 10);
  EXPECT_EQ(Source(500, 500), "svg") << "a broken raster";
  fs::remove(raster_);
  EXPECT_EQ(Source(500, 500), "svg") << "no raster";
}

}  // namespace
}  // namespace platform
