#include "rooms/moves.h"

namespace tobira {

void RegisterNavigationRules(host::TypeBuilder<Moves>& /*moves*/) {}

}  // namespace tobira
