// The build's rasters of the pictures: made at every scale the window draws from for large
// SVGs and for those only the build's rasteriser draws, kept current, and standing in for
// their SVG in the window where they show it as sharply (the smallest such one); a picture
// only they draw is drawn from them at any size.
#include <gtest/gtest.h>

#include <SDL.h>

#include <webp/decode.h>
#include <webp/encode.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string_view>

#include "consent/country_table.h"
#include "platform/sdl/picture_cache.h"
#include "tests/support/temp_dir.h"
#include "tests/window/software_target.h"
#include "tools/prerender/prerender.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

// A picture of one colour; `blurred`, its edge softened by a filter only librsvg draws.
void WriteSvg(const std::string& path, int w, int h, const char* colour, bool blurred = false) {
  std::ofstream(path) << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << w << "\" height=\"" << h
                      << "\" viewBox=\"0 0 " << w << ' ' << h << "\">"
                      << (blurred ? "<filter id=\"soft\"><feGaussianBlur stdDeviation=\"4\"/></filter>" : "")
                      << "<rect width=\"" << w << "\" height=\"" << h << "\" fill=\"" << colour << "\""
                      << (blurred ? " filter=\"url(#soft)\"" : "") << "/></svg>";
}

TEST(Prerender, MakesTheLargePicturesAndKeepsThemCurrent) {
  tobira::testing::TempDir dir;
  const std::string pictures = dir / "pictures", rasters = dir / "rasters";
  fs::create_directories(pictures + "/room");
  WriteSvg(pictures + "/room/stage.svg", 1000, 1000, "#806040");
  WriteSvg(pictures + "/icon.svg", 200, 200, "#806040");
  WriteSvg(pictures + "/glow.svg", 200, 200, "#806040", /*blurred=*/true);
  tools::PrerenderReport r = tools::Prerender(pictures, rasters, tools::kMinPrerenderPixels, 2);
  EXPECT_TRUE(r.errors.empty());
  EXPECT_EQ(r.made, 2) << "the large picture and the small blurred one";
  EXPECT_EQ(r.small, 1);
  for (const RasterScale& scale : kRasterScales) {
    EXPECT_TRUE(fs::is_regular_file(rasters + "/" + RasterName("room/stage.svg", scale))) << scale.suffix;
    EXPECT_TRUE(fs::is_regular_file(rasters + "/" + RasterName("glow.svg", scale))) << scale.suffix;
  }
  EXPECT_FALSE(fs::exists(rasters + "/icon.svg.webp"));

  r = tools::Prerender(pictures, rasters, tools::kMinPrerenderPixels, 2);
  EXPECT_EQ(r.made, 0) << "nothing changed: nothing is made again";
  EXPECT_EQ(r.current, 2);

  fs::remove(rasters + "/glow.svg.half.webp");
  r = tools::Prerender(pictures, rasters, tools::kMinPrerenderPixels, 2);
  EXPECT_EQ(r.made, 1) << "one of a picture's rasters missing: all made again";
  EXPECT_TRUE(fs::is_regular_file(rasters + "/glow.svg.half.webp"));

  fs::remove(pictures + "/room/stage.svg");
  WriteSvg(pictures + "/glow.svg", 200, 200, "#806040");  // no longer blurred: small, left to the game
  std::ofstream(rasters + "/stray.tmp") << "half a file";
  r = tools::Prerender(pictures, rasters, tools::kMinPrerenderPixels, 2);
  EXPECT_EQ(r.removed, 2 * static_cast<int>(kRasterScales.size()) + 1)
      << "the rasters of a picture that is gone and of one now small, and a stray file";
  EXPECT_FALSE(fs::exists(rasters + "/room/stage.svg.webp"));
  EXPECT_FALSE(fs::exists(rasters + "/glow.svg.webp"));
}

// A raster made by halving a larger one keeps the colour at a shape's soft edge (halved
// as premultiplied pixels, not darkened by the transparency beside it) and the picture's
// exact size, as one drawn at its size would.
TEST(Prerender, AHalvedRasterKeepsItsEdgesColour) {
  tobira::testing::TempDir dir;
  const std::string pictures = dir / "pictures", rasters = dir / "rasters";
  fs::create_directories(pictures);
  // Opaque up to x = 501 of 1000: at half size, column 250 is half covered.
  std::ofstream(pictures + "/edge.svg")
      << R"(<svg xmlns="http://www.w3.org/2000/svg" width="1000" height="1000" viewBox="0 0 1000 1000">)"
      << R"(<rect width="501" height="1000" fill="#c08040"/></svg>)";
  ASSERT_TRUE(tools::Prerender(pictures, rasters, tools::kMinPrerenderPixels, 1).errors.empty());
  std::ifstream in(rasters + "/" + RasterName("edge.svg", kRasterScales[0]), std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  int w = 0, h = 0;
  uint8_t* px = WebPDecodeRGBA(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), &w, &h);
  ASSERT_NE(px, nullptr) << "the half raster decodes";
  EXPECT_EQ(w, RasterSide(1000, kRasterScales[0]));
  EXPECT_EQ(h, RasterSide(1000, kRasterScales[0]));
  struct Case {
    int x;
    const char* what;
    int alpha;
  };
  for (const Case& c : {Case{100, "inside", 255}, Case{250, "the half-covered edge", 128}, Case{400, "outside", 0}}) {
    const uint8_t* p = px + (static_cast<std::size_t>(h / 2) * static_cast<std::size_t>(w) + c.x) * 4;
    EXPECT_NEAR(p[3], c.alpha, 2) << c.what;
    if (c.alpha > 0) {
      EXPECT_NEAR(p[0], 0xc0, 2) << c.what;
      EXPECT_NEAR(p[1], 0x80, 2) << c.what;
      EXPECT_NEAR(p[2], 0x40, 2) << c.what;
    }
  }
  WebPFree(px);
}

// A picture the rasteriser cannot draw, or crashes on, is named with why, and costs the
// other pictures nothing: theirs are made, at every scale.
TEST(Prerender, APictureThatFailsLosesOnlyItsOwnRasters) {
  struct Case {
    const char* what;
    const char* broken_svg;  // written as b.svg when not null
    bool crash_on_b;         // the process drawing b.svg aborts
    const char* why;         // in the error naming b.svg
  };
  const Case cases[] = {
      {"the rasteriser aborts", nullptr, true, "crashed"},
      {"the SVG does not parse", R"(<svg xmlns="http://www.w3.org/2000/svg" width="500" height="500"><rect)", false,
       "cannot read as SVG"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    tobira::testing::TempDir dir;
    const std::string pictures = dir / "pictures", rasters = dir / "rasters";
    fs::create_directories(pictures);
    for (const char* name : {"a.svg", "b.svg", "c.svg"}) WriteSvg(pictures + "/" + name, 500, 500, "#806040");
    if (c.broken_svg) std::ofstream(pictures + "/b.svg") << c.broken_svg;
    tools::PrerenderHooks hooks;
    if (c.crash_on_b)
      hooks.before_drawing = [](const std::string& rel) {
        if (rel == "b.svg") std::abort();
      };
    const tools::PrerenderReport r = tools::Prerender(pictures, rasters, tools::kMinPrerenderPixels, 2, hooks);
    ASSERT_EQ(r.errors.size(), 1U);
    EXPECT_NE(r.errors[0].find("b.svg: "), std::string::npos) << r.errors[0];
    EXPECT_NE(r.errors[0].find(c.why), std::string::npos) << r.errors[0];
    EXPECT_EQ(r.made, 2);
    for (const RasterScale& scale : kRasterScales) {
      EXPECT_TRUE(fs::is_regular_file(rasters + "/" + RasterName("a.svg", scale))) << scale.suffix;
      EXPECT_TRUE(fs::is_regular_file(rasters + "/" + RasterName("c.svg", scale))) << scale.suffix;
      EXPECT_FALSE(fs::exists(rasters + "/" + RasterName("b.svg", scale))) << scale.suffix;
    }
  }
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

// A 600 x 600 picture whose SVG is red and whose rasters are green, each with a blue of
// its own: the colour drawn tells which one the cache used.
class RasterStandIn : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_NE(renderer_, nullptr) << SDL_GetError(); }
  // The picture's rasters green, its SVG red (blurred: only its rasters draw it).
  void Make(bool blurred) {
    fs::remove_all(rasters_);
    fs::create_directories(pictures_);
    WriteSvg(svg_, 600, 600, "#00ff00", blurred);
    ASSERT_EQ(tools::Prerender(pictures_, rasters_, tools::kMinPrerenderPixels, 1).made, 1);
    for (std::size_t i = 0; i < kRasterScales.size(); ++i) {
      const int side = RasterSide(600, kRasterScales[i]);
      const std::vector<uint8_t> rgba = [&] {
        std::vector<uint8_t> px(static_cast<std::size_t>(side * side) * 4);
        for (std::size_t p = 0; p < px.size(); p += 4) px[p + 1] = 255, px[p + 2] = BlueOf(i), px[p + 3] = 255;
        return px;
      }();
      uint8_t* out = nullptr;
      const std::size_t n = WebPEncodeLosslessRGBA(rgba.data(), side, side, side * 4, &out);
      ASSERT_GT(n, 0U);
      std::ofstream(Raster(kRasterScales[i]), std::ios::binary | std::ios::trunc)
          .write(reinterpret_cast<const char*>(out), static_cast<std::streamsize>(n));
      WebPFree(out);
    }
    WriteSvg(svg_, 600, 600, "#ff0000", blurred);
    for (const RasterScale& scale : kRasterScales) SetAge(Raster(scale), 10);  // made after the SVG's last change
  }
  static uint8_t BlueOf(std::size_t scale) { return static_cast<uint8_t>(60 * scale); }
  [[nodiscard]] std::string Raster(const RasterScale& scale) const {
    return rasters_ + "/" + RasterName("big.svg", scale);
  }
  void SetAge(const std::string& path, int seconds_newer_than_svg) {
    fs::last_write_time(path, fs::last_write_time(svg_) + std::chrono::seconds(seconds_newer_than_svg));
  }
  // Which raster the picture drawn at w x h came from (its suffix), or "svg".
  std::string Source(int w, int h) {
    PictureCache cache(renderer_, pictures_, rasters_, 1 << 24);
    error_.clear();
    const PictureCache::Picture p = cache.Get("big.svg", w, h);
    if (!p.texture) {
      error_ = cache.TakeError("big.svg");
      return "nothing";
    }
    const SDL_Rect dst{0, 0, w, h};
    SDL_RenderCopy(renderer_, p.texture, nullptr, &dst);
    SDL_RenderFlush(renderer_);
    const Uint32 px = static_cast<const Uint32*>(surface_->pixels)[(h / 2) * (surface_->pitch / 4) + w / 2];
    const int red = static_cast<int>((px >> 16) & 255), green = static_cast<int>((px >> 8) & 255),
              blue = static_cast<int>(px & 255);
    if (red > 200 && green < 50) return "svg";
    for (std::size_t i = 0; i < kRasterScales.size(); ++i)
      if (green > 200 && red < 50 && std::abs(blue - BlueOf(i)) <= 4) return kRasterScales[i].suffix;
    return "other";
  }

  tobira::testing::TempDir dir_;
  const std::string pictures_ = dir_ / "pictures", rasters_ = dir_ / "rasters";
  const std::string svg_ = pictures_ + "/big.svg";
  std::string error_;
  // Large enough for the 600 x 600 case, the largest one drawn.
  test_support::SoftwareTarget target_{700, 700};
  SDL_Surface* surface_ = target_.surface;
  SDL_Renderer* renderer_ = target_.renderer;
};

TEST_F(RasterStandIn, TheSmallestThatShowsItAsSharply) {
  struct Case {
    const char* what;
    int w, h;
    const char* source;  // a picture the game can rasterise; one only its rasters draw
    const char* blurred_source;
  };
  const Case cases[] = {
      {"four thirds: a 1440-pixel wide phone", 800, 800, ".4-3.webp", ".4-3.webp"},
      {"between its size and four thirds, scaled down", 700, 700, ".4-3.webp", ".4-3.webp"},
      {"its own size: a 1080-pixel wide phone", 600, 600, ".webp", ".webp"},
      {"three quarters of it", 450, 450, ".webp", ".webp"},
      {"two thirds: a 720-pixel wide phone", 400, 400, ".2-3.webp", ".2-3.webp"},
      {"a pixel over half", 301, 301, ".2-3.webp", ".2-3.webp"},
      {"half: a window 960 pixels tall", 300, 300, ".half.webp", ".half.webp"},
      {"a quarter: the raster at half, halved", 150, 150, ".half.webp", ".half.webp"},
      {"under a quarter: scaling would blur", 140, 140, "svg", ".half.webp"},
      {"larger than four thirds: it would be enlarged", 820, 820, "svg", ".4-3.webp"},
      {"another shape", 600, 360, "svg", ".webp"},
  };
  for (const bool blurred : {false, true}) {
    Make(blurred);
    for (const Case& c : cases)
      EXPECT_EQ(Source(c.w, c.h), blurred ? c.blurred_source : c.source) << c.what << (blurred ? ", blurred" : "");
  }
}

TEST_F(RasterStandIn, APictureOnlyItsRastersDrawIsNeverRasterisedInTheGame) {
  Make(/*blurred=*/true);
  fs::remove(Raster(kOwnSizeRaster));
  EXPECT_EQ(Source(600, 600), ".4-3.webp") << "the next larger one, when the one at its size is missing";
  for (const RasterScale& scale : kRasterScales)
    if (fs::exists(Raster(scale))) SetAge(Raster(scale), -10);
  EXPECT_EQ(Source(600, 600), "nothing") << "only stale rasters left";
  EXPECT_NE(error_.find("big.svg"), std::string::npos) << error_;
  EXPECT_NE(error_.find("build the game again"), std::string::npos) << error_;
  fs::remove_all(rasters_);
  EXPECT_EQ(Source(300, 300), "nothing") << "no raster at all";
  EXPECT_NE(error_.find("big.svg"), std::string::npos) << error_;
}

TEST_F(RasterStandIn, NeverWhenStaleBrokenOrMissing) {
  Make(/*blurred=*/false);
  for (const RasterScale& scale : kRasterScales)
    if (scale.num != scale.den) fs::remove(Raster(scale));
  const std::string raster = Raster(kOwnSizeRaster);
  SetAge(raster, -10);
  EXPECT_EQ(Source(600, 600), "svg") << "the SVG changed after the raster was made";
  // A RIFF header with a length, then garbage: the whole text, its NULs included.
  constexpr char kBroken[] = "RIFF\x10\0\0\0WEBPVP8L garbage, not a picture";
  std::ofstream(raster, std::ios::trunc) << std::string_view(kBroken, sizeof kBroken - 1);
  SetAge(raster, 10);
  EXPECT_EQ(Source(600, 600), "svg") << "a broken raster";
  fs::remove(raster);
  EXPECT_EQ(Source(600, 600), "svg") << "no raster";
}

// A cover of one plain colour over the whole window is made as one row of its colour from
// its smallest raster, never decoded whole; a picture of two colours whose raster is as
// small is still drawn from the raster at its size. Both look as their SVG does.
TEST(PlainRasters, ACoverOfOneColourIsMadeAsOneRow) {
  tobira::testing::TempDir dir;
  const std::string pictures = dir / "pictures", rasters = dir / "rasters";
  fs::create_directories(pictures);
  WriteSvg(pictures + "/cover.svg", 1080, 1920, "#f4efe6");
  std::ofstream(pictures + "/halves.svg")
      << R"(<svg xmlns="http://www.w3.org/2000/svg" width="1080" height="1920" viewBox="0 0 1080 1920">)"
      << R"(<rect width="1080" height="960" fill="#f4efe6"/><rect y="960" width="1080" height="960" fill="#203040"/>)"
      << "</svg>";
  ASSERT_EQ(tools::Prerender(pictures, rasters, tools::kMinPrerenderPixels, 2).made, 2);
  test_support::SoftwareTarget target{1035, 1840};
  ASSERT_NE(target.renderer, nullptr) << SDL_GetError();
  struct Case {
    const char* picture;
    bool one_row;
    Uint32 top, bottom;  // as 0xRRGGBB
  };
  const Case cases[] = {
      {"cover.svg", true, 0xf4efe6, 0xf4efe6},
      {"halves.svg", false, 0xf4efe6, 0x203040},
  };
  for (const Case& c : cases) {
    PictureCache cache(target.renderer, pictures, rasters, 1 << 24);
    const PictureCache::Picture p = cache.Get(c.picture, 1035, 1840);
    ASSERT_NE(p.texture, nullptr) << c.picture << ": " << cache.TakeError(c.picture);
    EXPECT_TRUE(p.opaque) << c.picture;
    EXPECT_EQ(p.height == 1, c.one_row) << c.picture << " is held in " << p.height << " rows";
    EXPECT_EQ(p.rows.FullHeight(p.height), 1840) << c.picture << ": its held rows stand for the whole picture";
    if (c.one_row) {
      EXPECT_EQ(p.core.w, 1035) << c.picture << ": opaque all over";
      EXPECT_EQ(p.core.h, 1840) << c.picture;
    }
    // Drawn as the painter draws a held run: each part of it stretched back to its rows.
    HeldPart parts[3];
    const int n = HeldParts(p.rows, 0, 1840, parts);
    for (int i = 0; i < n; ++i) {
      const SDL_Rect src{0, parts[i].held_y, 1035, parts[i].held_h}, dst{0, parts[i].full_y, 1035, parts[i].full_h};
      SDL_RenderCopy(target.renderer, p.texture, &src, &dst);
    }
    SDL_RenderFlush(target.renderer);
    const auto colour_at = [&](int y) {
      const Uint32 px = static_cast<const Uint32*>(target.surface->pixels)[y * (target.surface->pitch / 4) + 500];
      Uint8 r = 0, g = 0, b = 0;
      SDL_GetRGB(px, target.surface->format, &r, &g, &b);
      return (Uint32{r} << 16) | (Uint32{g} << 8) | b;
    };
    EXPECT_EQ(colour_at(100), c.top) << c.picture;
    EXPECT_EQ(colour_at(1800), c.bottom) << c.picture;
  }
}

// Every country's flag draws, at the size of the consent screen's flag and of the list's
// on a phone, from the build's rasters where only they can draw it.
TEST(FlagRasters, EveryCountrysFlagDrawsAtTheSizesShown) {
  const tobira::CountryTable& table = tobira::CountryTable::Shared();
  ASSERT_EQ(table.size(), 249U) << tobira::CountryTable::SharedError();
  test_support::SoftwareTarget target(240, 180);
  ASSERT_NE(target.renderer, nullptr) << SDL_GetError();
  PictureCache cache(target.renderer, TOBIRA_CONTENT_DIR "/pictures", "", 1 << 22);
  cache.AddRasters(tobira::kFlagsDir, TOBIRA_FLAG_RASTER_DIR);
  struct Size {
    int w, h;
  };
  for (const Size s : {Size{240, 180}, Size{35, 26}}) {
    for (const tobira::Country& c : table.countries()) {
      const PictureCache::Picture p = cache.Get(c.flag_picture, s.w, s.h);
      EXPECT_NE(p.texture, nullptr) << c.code << " at " << s.w << " x " << s.h << ": "
                                    << cache.TakeError(c.flag_picture);
      EXPECT_FALSE(p.empty) << c.code;
    }
  }
}

}  // namespace
}  // namespace platform
