// Pictures for the window tests: shapes that make a whole texture, and pictures held packed
// as the workers make them ahead.
#pragma once

#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <utility>
#include <vector>

#include "platform/sdl/picture_cache.h"
#include "tests/support/wait.h"

namespace platform::test_support {

// Stripes across a picture of 100 x 100 units, so no long run of rows is held once: its
// texture is the whole picture's.
inline std::string Striped(const char* one, const char* other) {
  std::string shapes;
  for (int y = 0; y < 100; y += 10)
    shapes += "<rect y='" + std::to_string(y) + "' width='100' height='10' fill='" + (y % 20 ? one : other) + "'/>";
  return shapes;
}

// The workers run only on time the other threads leave them (the lowest priority there
// is): on busy cores they may wait long for it.
inline constexpr std::chrono::seconds kWorkersDeadline{static_cast<int>(tobira::testing::kGenerousSeconds)};

// Asks for the pictures ahead, round after round as the window does, each round waiting for
// the workers, until they have made them all.
inline void MadeAhead(PictureCache& cache, const std::vector<std::pair<const char*, int>>& square_pictures) {
  const long before = cache.stats().prefetched;
  const long want = before + static_cast<long>(square_pictures.size());
  const auto until = std::chrono::steady_clock::now() + kWorkersDeadline;
  while (cache.stats().prefetched < want && std::chrono::steady_clock::now() < until) {
    for (const auto& [name, size] : square_pictures) cache.Prefetch(name, size, size);
    cache.EndFrame();  // takes in what the last round made
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - std::chrono::steady_clock::now());
    cache.WaitForWorkers(std::max(left, std::chrono::milliseconds(0)));
  }
  ASSERT_EQ(cache.stats().prefetched, want)
      << "the workers had not made the pictures ahead within " << kWorkersDeadline.count() << " s";
}

}  // namespace platform::test_support
