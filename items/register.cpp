#include "app/game_types.h"

namespace tobira {

void RegisterItemTypes(host::Registry& /*r*/) {}

}  // namespace tobira
