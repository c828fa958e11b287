#include "app/game_types.h"

namespace tobira {

void RegisterAudioTypes(host::Registry& /*r*/) {}

}  // namespace tobira
