#include "app/game_types.h"

namespace tobira {

void RegisterPuzzleTypes(host::Registry& /*r*/) {}

}  // namespace tobira
