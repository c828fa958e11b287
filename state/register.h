// The component types of state/, registered into the game's registry (app/game_registry.cpp).
#pragma once

#include "host/registry.h"

namespace tobira {

// FlagManager and GdManager, the keepers of the game's and the consent's flags (state/flag_manager.cpp).
void RegisterStateTypes(host::Registry& r);

}  // namespace tobira
