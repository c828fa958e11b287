#include "puzzles/register.h"

#include "puzzles/digit_lock.h"
#include "puzzles/kiva_amime1.h"

namespace tobira {

void RegisterPuzzleTypes(host::Registry& r) {
  RegisterLockTypes(r);
  RegisterKivaAmime1(r);
}

}  // namespace tobira
