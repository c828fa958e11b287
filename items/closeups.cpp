#include "items/closeups.h"

#include "rooms/moves.h"

namespace tobira {

std::string CloseupName(int k) {
  std::string name;
  ForEachCloseup([&](int index, const std::string& n) {
    if (index == k) name = n;
  });
  return name;
}

// The room controller sizes its close-up strip by its own constant; the two must agree.
static_assert(Moves::kCloseups == kCloseupCount);
static_assert(CloseupIndex(10, 12) == kCloseupCount - 1);
static_assert(CloseupIndex(6, 1) == 15);
static_assert(ItemOfCloseup(CloseupIndex(6, 1)) == 6 && ItemOfCloseup(kCloseupCount - 1) == 10);

}  // namespace tobira
