// The component types of consent/, registered into the game's registry (app/game_registry.cpp).
#pragma once

#include "host/registry.h"

namespace tobira {

// The consent question, the country chooser and the localised texts.
void RegisterConsentTypes(host::Registry& r);

}  // namespace tobira
