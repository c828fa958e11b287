// The close-ups as the build's rasters draw them: the band above the cloth's title rule stays
// plain cloth, so the title written there is never crossed by the thing shown below it.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstddef>
#include <filesystem>
#include <string>

#include "platform/sdl/raster_file.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

// The first place in the title band where neighbouring pixels differ more than the cloth's
// smooth light does: an edge of something drawn there. Empty when there is none.
std::string EdgeInTitleBand(SDL_Surface* s) {
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
  std::string found;
  // Picture units 30..154 down (the rule is at 150, 3 thick) and 70..930 across (inside the
  // frame and the rule's ends).
  const double k = rgba->w / 1000.0;
  for (int y = static_cast<int>(30 * k); y < static_cast<int>(154 * k) && found.empty(); ++y) {
    const auto* row = static_cast<const Uint8*>(rgba->pixels) + static_cast<size_t>(y) * rgba->pitch;
    for (int x = static_cast<int>(70 * k); x < static_cast<int>(930 * k); ++x) {
      const Uint8* a = row + std::ptrdiff_t{4} * x;
      const Uint8* b = a + 4;
      const int diff = std::abs(a[0] - b[0]) + std::abs(a[1] - b[1]) + std::abs(a[2] - b[2]);
      if (diff > 12) {
        found = "(" + std::to_string(static_cast<int>(x / k)) + ", " + std::to_string(static_cast<int>(y / k)) + ")";
        break;
      }
    }
  }
  SDL_FreeSurface(rgba);
  return found;
}

TEST(CloseUpPictures, NothingCrossesTheTitleRule) {
  const std::string pictures = TOBIRA_PICTURE_DIR, closeups = pictures + "/room/closeups";
  RasterFiles rasters(pictures, TOBIRA_PICTURE_RASTER_DIR);
  int seen = 0;
  for (const auto& entry : fs::directory_iterator(closeups)) {
    if (entry.path().extension() != ".svg") continue;
    const std::string name = "room/closeups/" + entry.path().filename().string();
    SDL_Surface* s = rasters.Load(pictures + "/" + name, 1000, 1000);
    ASSERT_NE(s, nullptr) << name << ": no current raster at 1000 x 1000 (the build makes them)";
    EXPECT_EQ(EdgeInTitleBand(s), "") << name << ": something is drawn across the title's band at that point";
    SDL_FreeSurface(s);
    ++seen;
  }
  EXPECT_GT(seen, 0) << "no close-ups found in " << closeups;
}

}  // namespace
}  // namespace platform
