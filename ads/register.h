// The component types of ads/, registered into the game's registry (app/game_registry.cpp).
#pragma once

#include "host/registry.h"

namespace tobira {

// The banners, the interstitials and the ad movie.
void RegisterAdTypes(host::Registry& r);

}  // namespace tobira
