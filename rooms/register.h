// The component types of rooms/, registered into the game's registry (app/game_registry.cpp).
#pragma once

#include "host/registry.h"

namespace tobira {

// The room controller Moves with its stages and rules, and the remarks.
void RegisterRoomTypes(host::Registry& r);

}  // namespace tobira
