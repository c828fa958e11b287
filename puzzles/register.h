// The component types of puzzles/, registered into the game's registry (app/game_registry.cpp).
#pragma once

#include "host/registry.h"

namespace tobira {

// The locks, the dial and the box sequence.
void RegisterPuzzleTypes(host::Registry& r);

}  // namespace tobira
