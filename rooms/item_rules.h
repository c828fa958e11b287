// The parts of the room controller's registration that belong with the items: the 41
// close-up placements, the pickup rules and the use rules of Moves.
#pragma once

#include "rooms/moves.h"

namespace tobira {

void RegisterMovesCloseups(host::TypeBuilder<Moves>& moves);  // rooms/moves_items.cpp
void RegisterPickupRules(host::TypeBuilder<Moves>& moves);    // rooms/pickup_rules.cpp
void RegisterUseRules(host::TypeBuilder<Moves>& moves);       // rooms/use_rules.cpp

}  // namespace tobira
