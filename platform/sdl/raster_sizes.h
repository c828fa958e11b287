// Which rasters the build makes of a vector picture, and under which names: shared by the
// build step that makes them (tools/prerender) and the window that decodes them.
#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <string_view>

namespace platform {

// Each raster is the picture at one of these fractions of its own size (its own size being
// one pixel per canvas unit, as a 1080 x 1920 screen shows it). A raster serves where the
// picture is drawn from its size down to half, so the two cover every window from a
// quarter of the canvas's height (480 pixels) up to the canvas itself.
inline constexpr std::array<int, 2> kRasterDivisors = {1, 2};

// The file of the raster at 1 / divisor of the picture's size, beside the others:
// "room/stages/stage001.svg.webp", "room/stages/stage001.svg.half.webp".
inline std::string RasterName(const std::string& picture, int divisor) {
  return picture + (divisor == 1 ? ".webp" : divisor == 2 ? ".half.webp" : "." + std::to_string(divisor) + ".webp");
}

// A picture's size at 1 / divisor, never under one pixel.
inline int RasterSide(int side, int divisor) { return std::max(1, static_cast<int>(std::lround(side / double(divisor)))); }

// Whether an SVG uses what only the build's rasteriser draws (librsvg: filters such as
// blur, turbulence and blending, clip paths, masks, patterns, text, <use>, dashes). Such a
// picture is drawn from its rasters at every size, never rasterised in the game, whose
// rasteriser leaves these out or draws them differently from run to run.
inline bool NeedsBuildRaster(std::string_view svg) {
  constexpr std::string_view kMarks[] = {"<filter", "filter=",  "<clipPath", "clip-path", "<mask", "mask=",
                                         "<pattern", "<text",   "<use",      "stroke-dasharray", "mix-blend-mode"};
  for (std::string_view m : kMarks)
    if (svg.find(m) != std::string_view::npos) return true;
  return false;
}

}  // namespace platform
