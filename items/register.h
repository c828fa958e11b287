// The component types of items/, registered into the game's registry (app/game_registry.cpp).
#pragma once

#include "host/registry.h"

namespace tobira {

// The item slots, inspection and the pictures that follow the flags.
void RegisterItemTypes(host::Registry& r);

}  // namespace tobira
