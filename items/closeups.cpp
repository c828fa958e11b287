#include "items/closeups.h"

namespace tobira {

std::string CloseupName(int k) {
  std::string name;
  ForEachCloseup([&](int index, const std::string& n) {
    if (index == k) name = n;
  });
  // An index outside 0..40 matches no place, so the name stays empty.
  return name;
}

// The last close-up is the last index of the strip, which the room controller sizes by kCloseupCount.
static_assert(CloseupIndex(10, 12) == kCloseupCount - 1);
// Items 1 to 5 fill 5 * 3 = 15 places, 0 to 14, so item 6 starts at 15.
static_assert(CloseupIndex(6, 1) == 15);
static_assert(ItemOfCloseup(CloseupIndex(6, 1)) == 6 && ItemOfCloseup(kCloseupCount - 1) == 10);

}  // namespace tobira
