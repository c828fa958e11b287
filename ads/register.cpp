#include "app/game_types.h"

namespace tobira {

void RegisterAdTypes(host::Registry& /*r*/) {}

}  // namespace tobira
