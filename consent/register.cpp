#include "app/game_types.h"

namespace tobira {

void RegisterConsentTypes(host::Registry& /*r*/) {}

}  // namespace tobira
