#include "host/registry.h"

namespace tobira {

void RegisterMusicTypes(host::Registry& /*r*/) {}

}  // namespace tobira
