// The component types of flow/, registered into the game's registry (app/game_registry.cpp).
#pragma once

#include "host/registry.h"

namespace tobira {

// The scenes from the splash to the endings, the windows, the fade and the hint book.
void RegisterFlowTypes(host::Registry& r);
// The scene flow's operations on the room controller (saving, the two endings), added to
// Moves once rooms/ has registered it.
void RegisterMovesFlow(host::Registry& r);  // flow/moves_flow.cpp

}  // namespace tobira
