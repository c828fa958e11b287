// Which rasters the build makes of a vector picture, and under which names: shared by the
// build step that makes them (tools/prerender) and the window that decodes them.
#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <string_view>

namespace platform {

// Each raster is the picture at one of these scales of its own size (its own size being
// one pixel per canvas unit, as a 1080 x 1920 screen shows it), smallest first. A phone
// draws the canvas as wide as its screen: 720, 1080 and 1440 pixels wide, at 2/3, 1 and 4/3,
// each exactly one raster's size; a desktop window 960 pixels tall draws at half. In
// between, a picture comes from the smallest raster larger than it is drawn, scaled down
// smoothly by a third at most; under half, from the raster at half, down to a quarter.
struct RasterScale {
  int num, den;
  const char* suffix;  // after the picture's own name: "stage001.svg.webp"
};
inline constexpr std::array<RasterScale, 4> kRasterScales = {
    {{1, 2, ".half.webp"}, {2, 3, ".2-3.webp"}, {1, 1, ".webp"}, {4, 3, ".4-3.webp"}}};
// The raster at the picture's own size, the one an error names.
inline constexpr RasterScale kOwnSizeRaster = kRasterScales[2];
static_assert(kOwnSizeRaster.num == 1 && kOwnSizeRaster.den == 1);

// The file of the raster at that scale, beside the others:
// "room/stages/stage001.svg.webp", "room/stages/stage001.svg.half.webp".
inline std::string RasterName(const std::string& picture, const RasterScale& scale) { return picture + scale.suffix; }

// A picture's side at that scale, never under one pixel.
inline int RasterSide(int side, const RasterScale& scale) {
  return std::max(1, static_cast<int>(std::lround(static_cast<double>(side) * scale.num / scale.den)));
}

// Whether an SVG uses what only the build's rasteriser draws (librsvg: filters such as
// blur, turbulence and blending, clip paths, masks, patterns, text, <use>, dashes). Such a
// picture is drawn from its rasters at every size, never rasterised in the game, whose
// rasteriser leaves these out or draws them differently from run to run.
inline bool NeedsBuildRaster(std::string_view svg) {
  constexpr std::string_view kMarks[] = {"<filter",       "filter=",  "<clipPath", "clip-path", "<mask",
                                         "mask=",         "<pattern", "<text",     "<use",      "stroke-dasharray",
                                         "mix-blend-mode"};
  for (std::string_view m : kMarks)
    if (svg.find(m) != std::string_view::npos) return true;
  return false;
}

}  // namespace platform
