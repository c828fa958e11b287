#include "host/registry.h"

namespace tobira {

void RegisterSoundEffectTypes(host::Registry& /*r*/) {}

}  // namespace tobira
