/*
 * Tests the set flags, then the clear ones, stopping at the first mismatch; an empty condition
 * holds.
 */
#include "state/flag_condition.h"

#include "state/flags.h"

namespace tobira {

bool Holds(const When& when) {
  for (std::uint8_t i = 0; i < when.set.count; ++i)
    if (!Flag(when.set.index[i])) return false;
  for (std::uint8_t i = 0; i < when.clear.count; ++i)
    if (Flag(when.clear.index[i])) return false;
  return true;
}

}  // namespace tobira
