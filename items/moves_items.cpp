#include "rooms/moves.h"

namespace tobira {

void RegisterItemRules(host::TypeBuilder<Moves>& /*moves*/) {}

}  // namespace tobira
