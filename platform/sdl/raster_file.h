// The build's rasters of the vector pictures (tools/prerender): lossless WebPs of each at
// the scales of raster_sizes.h, which decode in a few milliseconds where rasterising the SVG
// takes tens. A raster stands in for its SVG where it can show it as sharply: the smallest
// one drawn at its own size or smaller, down to half (scaled smoothly), and never when the
// SVG has changed since the raster was made. A picture only the build's rasteriser draws
// takes its nearest raster at any size.
#pragma once

#include <SDL.h>

#include <string>
#include <vector>

#include "platform/sdl/raster_sizes.h"

namespace platform {

class RasterFiles {
 public:
  // `svg_dir` is where the pictures are; `raster_dir` holds PATH.webp for each SVG PATH
  // there. An empty `raster_dir` has none.
  RasterFiles(std::string svg_dir, std::string raster_dir) { Add(std::move(svg_dir), std::move(raster_dir)); }
  // Another folder of pictures with rasters of its own (the country flags).
  void Add(std::string svg_dir, std::string raster_dir) {
    if (!raster_dir.empty()) roots_.push_back({std::move(svg_dir), std::move(raster_dir)});
  }

  // The picture at `svg_path` made from a raster at w x h pixels, or none (nothing is said:
  // the caller rasterises the SVG, or says the picture needs its rasters). Only a raster
  // that shows it as sharply serves, or `at_any_size` the one nearest in size, scaled.
  // A picture of one plain colour comes back as a single row of it, w x 1, that stands for
  // all h of its rows.
  [[nodiscard]] SDL_Surface* Load(const std::string& svg_path, int w, int h, bool at_any_size = false) const;

  // The path of an SVG's raster at that scale of its size, whether or not it exists.
  [[nodiscard]] std::string RasterPath(const std::string& svg_path, const RasterScale& scale = kOwnSizeRaster) const;

 private:
  struct Root {
    std::string svg_dir, raster_dir;
  };
  std::vector<Root> roots_;
};

}  // namespace platform
