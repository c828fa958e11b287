#include "rooms/moves.h"

namespace tobira {

void RegisterMovesFlow(host::TypeBuilder<Moves>& /*moves*/) {}

}  // namespace tobira
