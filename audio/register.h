// The component types of audio/, registered into the game's registry (app/game_registry.cpp).
#pragma once

#include "host/registry.h"

namespace tobira {

// The sound effects and the music.
void RegisterAudioTypes(host::Registry& r);

}  // namespace tobira
