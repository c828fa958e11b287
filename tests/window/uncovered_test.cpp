// What a whole frame clears first: the parts of the window no opaque picture covers.
#include <gtest/gtest.h>

#include "platform/sdl/uncovered.h"

namespace platform {
namespace {

// Adds up the areas with overlaps counted twice, so a total equals the area really left bare only
// when the rectangles are disjoint; the test below checks that separately.
long Area(const std::vector<SDL_Rect>& rs) {
  long a = 0;
  for (const auto& r : rs) a += static_cast<long>(r.w) * r.h;
  return a;
}

TEST(Uncovered, LeavesExactlyWhatNoCoverHides) {
  const SDL_Rect window{0, 0, 100, 200};
  struct Case {
    const char* what;
    std::vector<SDL_Rect> covers;
    // Only the part of a cover inside the window counts: one spanning -50 to 50 both ways hides 50
    // x 50, leaving 20000 - 2500 = 17500.
    long uncovered;
  };
  const Case cases[] = {
      {"nothing covers", {}, 20000},
      {"a full-window background", {{0, 0, 100, 200}}, 0},
      {"a view in the middle", {{10, 20, 80, 100}}, 20000 - 8000},
      {"two bars and a view that overlap", {{0, 0, 100, 30}, {0, 170, 100, 30}, {0, 20, 100, 160}}, 0},
      {"a cover reaching past the window", {{-50, -50, 100, 100}}, 20000 - 2500},
      {"empty and outside covers", {{0, 0, 0, 50}, {200, 0, 10, 10}}, 20000},
      {"the same cover twice", {{0, 0, 50, 200}, {0, 0, 50, 200}}, 10000},
  };
  for (const Case& c : cases) {
    const auto parts = Uncovered(window, c.covers);
    EXPECT_EQ(Area(parts), c.uncovered) << c.what;
    for (std::size_t i = 0; i < parts.size(); ++i) {
      SDL_Rect inside;
      // An empty part fails here too, since SDL reports no intersection for an empty rectangle.
      EXPECT_TRUE(SDL_IntersectRect(&parts[i], &window, &inside) && SDL_RectEquals(&inside, &parts[i])) << c.what;
      // With no part touching a cover, the matching total above means no bare area was missed.
      for (const SDL_Rect& cover : c.covers) EXPECT_FALSE(SDL_HasIntersection(&parts[i], &cover)) << c.what;
      for (std::size_t j = i + 1; j < parts.size(); ++j)
        EXPECT_FALSE(SDL_HasIntersection(&parts[i], &parts[j])) << c.what << ": parts overlap";
    }
  }
}

}  // namespace
}  // namespace platform
