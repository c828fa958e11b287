// A condition on flags, as the room's rule tables and the items' tables write it: up to four
// flags that must be set and up to four that must be clear.
#pragma once

#include <array>
#include <concepts>
#include <cstdint>

namespace tobira {

// Up to four flag indices.
struct FlagList {
  std::array<std::int16_t, 4> index{};
  std::uint8_t count = 0;
};

constexpr FlagList Flags(std::same_as<int> auto... i) {
  static_assert(sizeof...(i) <= 4);
  return {{static_cast<std::int16_t>(i)...}, static_cast<std::uint8_t>(sizeof...(i))};
}

// A branch condition: every flag of `set` true and every flag of `clear` false.
struct When {
  FlagList set;
  FlagList clear;
};

// Whether every flag of the condition is as it says (each read through FlagManager's lookup).
bool Holds(const When& when);

}  // namespace tobira
