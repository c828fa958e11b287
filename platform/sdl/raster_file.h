// The build's rasters of the large vector pictures (tools/prerender): a lossless WebP of
// each at its own size, which decodes in a few milliseconds where rasterising the SVG takes
// tens. A raster stands in for its SVG only when it can show it as sharply: drawn at its own
// size or smaller, down to half (scaled smoothly), never enlarged, and never when the SVG
// has changed since the raster was made.
#pragma once

#include <SDL.h>

#include <string>

namespace platform {

class RasterFiles {
 public:
  // `svg_dir` is where the pictures are; `raster_dir` holds PATH.webp for each SVG PATH
  // there. An empty `raster_dir` has none.
  RasterFiles(std::string svg_dir, std::string raster_dir)
      : svg_dir_(std::move(svg_dir)), raster_dir_(std::move(raster_dir)) {}

  // The picture at `svg_path` made from its raster at w x h pixels, or none (nothing is
  // said: the caller rasterises the SVG, which says what is wrong with it if anything is).
  [[nodiscard]] SDL_Surface* Load(const std::string& svg_path, int w, int h) const;

  // The raster's path for an SVG, whether or not it exists.
  [[nodiscard]] std::string RasterPath(const std::string& svg_path) const;

 private:
  std::string svg_dir_;
  std::string raster_dir_;
};

}  // namespace platform
