/*
 * Gathers the puzzle component registrations behind one call on the given registry.
 */
#include "puzzles/register.h"

#include "puzzles/box_sequence.h"
#include "puzzles/digit_lock.h"

namespace tobira {

void RegisterPuzzleTypes(host::Registry& r) {
  RegisterLockTypes(r);
  RegisterKivaAmime1(r);
}

}  // namespace tobira
