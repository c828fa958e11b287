// Rasterises the game's vector pictures ahead, at build time, into lossless WebP files
// beside the build: decoding one costs the game a few milliseconds where rasterising the
// SVG costs tens. Each picture gets a raster at each of the scales the window draws from
// (platform/sdl/raster_sizes.h: half, two thirds, its own size of one pixel per canvas unit,
// as a 1080 x 1920 screen shows it, and four thirds),
// drawn by librsvg, which draws the whole of SVG: a picture with blur, texture, clip paths
// or masks is drawn from its rasters only, and every large one is too where they fit.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace tools {

// Pictures smaller than this many pixels are quick to rasterise in the game: left out,
// unless they use what only the build's rasteriser draws.
inline constexpr long kMinPrerenderPixels = 400L * 400;

struct PrerenderReport {
  int made = 0;                     // rasterised now
  int current = 0;                  // already newer than their SVG
  int small = 0;                    // left to the game
  int removed = 0;                  // rasters whose SVG is gone or now small, and stray files
  std::vector<std::string> errors;  // "path: why", one a picture that could not be made
};

// What a test may slip in: `before_drawing` runs in the process that draws a picture,
// before it draws (given the picture's path under `pictures`), as a crash there would.
struct PrerenderHooks {
  std::function<void(const std::string& rel)> before_drawing;
};

// Every SVG under `pictures` gets its rasters in `rasters` (under PATH.webp,
// PATH.half.webp and so on, PATH being its path there, .svg included) unless it is small and draws
// nothing only librsvg draws, or its rasters are newer. Any other file there is removed. Writes are atomic: a reader
// never sees half a file. `jobs` pictures are made at once, each in a process of its own, so one the rasteriser crashes
// on is named in the errors and the others are still made.
PrerenderReport Prerender(const std::string& pictures, const std::string& rasters, long min_pixels, unsigned jobs,
                          const PrerenderHooks& hooks = {});

// The width and height an SVG's root element gives, in whole units; false when it gives
// none (such a picture is left to the game).
bool SvgSize(const std::string& text, int* w, int* h);

}  // namespace tools
