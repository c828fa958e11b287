// Pictures for the window tests: shapes that make a whole texture, and pictures held packed
// as the workers make them ahead.
#pragma once

#include <gtest/gtest.h>

#include <SDL.h>

#include <string>
#include <utility>
#include <vector>

#include "platform/sdl/picture_cache.h"

namespace platform::test_support {

// Stripes across a picture of 100 x 100 units, so no long run of rows is held once: its
// texture is the whole picture's.
inline std::string Striped(const char* one, const char* other) {
  std::string shapes;
  for (int y = 0; y < 100; y += 10)
    shapes += "<rect y='" + std::to_string(y) + "' width='100' height='10' fill='" + (y % 20 ? one : other) + "'/>";
  return shapes;
}

// Asks for the pictures ahead, round after round as the window does, until the workers
// have made them all.
inline void MadeAhead(PictureCache& cache, const std::vector<std::pair<const char*, int>>& square_pictures) {
  const long before = cache.stats().prefetched;
  const long want = before + static_cast<long>(square_pictures.size());
  for (int i = 0; i < 400 && cache.stats().prefetched < want; ++i) {
    for (const auto& [name, size] : square_pictures) cache.Prefetch(name, size, size);
    cache.EndFrame();
    SDL_Delay(5);
  }
  ASSERT_EQ(cache.stats().prefetched, want) << "made ahead";
}

}  // namespace platform::test_support
