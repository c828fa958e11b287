/*
 * Builds the registry of the game's component types on the first call and returns that same object
 * afterwards.
 */
#include "app/game_types.h"

namespace host {

Registry& GameRegistry() {
  static Registry* registry = [] {
    // Allocated and never freed, so the reference stays valid during exit too.
    auto* r = new Registry();
    tobira::RegisterStateTypes(*r);
    tobira::RegisterRoomTypes(*r);
    tobira::RegisterItemTypes(*r);
    tobira::RegisterPuzzleTypes(*r);
    tobira::RegisterFlowTypes(*r);
    tobira::RegisterAudioTypes(*r);
    tobira::RegisterConsentTypes(*r);
    tobira::RegisterAdTypes(*r);
    return r;
  }();
  return *registry;
}

}  // namespace host
