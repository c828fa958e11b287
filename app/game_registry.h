// Every component type of the game, registered once: the game's one registry, which the
// engine, the validator, the tools and the tests read.
#pragma once

#include "host/registry.h"

namespace tobira {

host::Registry& GameRegistry();

}  // namespace tobira
