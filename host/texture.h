// A small RGB texture made by the game at run time (the fade's black texture).
#pragma once

#include <cstdint>
#include <vector>

namespace host {

struct Texture {
  int width = 0, height = 0;
  std::vector<std::uint8_t> rgb;  // width * height * 3, row-major
  int version = 0;                // bumped by Apply, so a backend re-uploads

  Texture(int w, int h) : width(w), height(h), rgb(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 3, 0) {}
  void SetPixel(int x, int y, std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    const auto i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 3;
    rgb[i] = r;
    rgb[i + 1] = g;
    rgb[i + 2] = b;
  }
  void Apply() { ++version; }
};

}  // namespace host
