// The close-up strip's 41 places: close-up j of item i ("ITEM7_2") has one fixed index k,
// and showing it puts the strip at (2500*k, 0, 0). Items 1-7 have three close-ups, 8 and 9
// four, item 10 twelve; the names and indices below come from those counts.
#pragma once

#include <array>
#include <numeric>
#include <string>

namespace tobira {

inline constexpr std::array<int, 10> kCloseupsOfItem = {3, 3, 3, 3, 3, 3, 3, 4, 4, 12};
inline constexpr int kCloseupCount = std::accumulate(kCloseupsOfItem.begin(), kCloseupsOfItem.end(), 0);
// The strip's x that shows close-up k is kCloseupPitch * k; at kCloseupClosedX none shows.
inline constexpr float kCloseupPitch = 2500.0F;
inline constexpr float kCloseupClosedX = -2500.0F;

// Index k of close-up j (from 1) of item i (from 1).
constexpr int CloseupIndex(int item, int j) {
  if (item < 1 || item > 10 || j < 1 || j > kCloseupsOfItem[static_cast<std::size_t>(item - 1)])
    throw "no such close-up";  // a compile error in the rule tables
  int k = 0;
  for (int i = 1; i < item; ++i) k += kCloseupsOfItem[static_cast<std::size_t>(i - 1)];
  return k + j - 1;
}

// The item (from 1) that close-up k belongs to; 0 for no close-up.
constexpr int ItemOfCloseup(int k) {
  if (k < 0) return 0;
  for (int item = 1; item <= 10; ++item) {
    k -= kCloseupsOfItem[static_cast<std::size_t>(item - 1)];
    if (k < 0) return item;
  }
  return 0;
}

// "ITEM1_1" ... "ITEM10_12", in strip order.
std::string CloseupName(int k);

// Runs f(k, name) for every close-up, in strip order: the 41 placement operations that
// Moves and MoveAboutItems both register.
template <class F>
void ForEachCloseup(F f) {
  for (int item = 1; item <= 10; ++item)
    for (int j = 1; j <= kCloseupsOfItem[static_cast<std::size_t>(item - 1)]; ++j)
      f(CloseupIndex(item, j), "ITEM" + std::to_string(item) + "_" + std::to_string(j));
}

}  // namespace tobira
