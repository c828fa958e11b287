/*
 * Builds the registry on the first call by passing it through each subsystem's registration
 * function, and returns that same object from then on.
 */
#include "app/game_registry.h"

#include "ads/register.h"
#include "audio/register.h"
#include "consent/register.h"
#include "flow/register.h"
#include "items/register.h"
#include "puzzles/register.h"
#include "rooms/register.h"
#include "state/register.h"

namespace tobira {

host::Registry& GameRegistry() {
  // Never deleted, so it stays usable during static destruction.
  static host::Registry* registry = [] {
    auto* r = new host::Registry();
    RegisterStateTypes(*r);
    RegisterRoomTypes(*r);
    RegisterMovesFlow(*r);
    RegisterItemTypes(*r);
    RegisterPuzzleTypes(*r);
    RegisterFlowTypes(*r);
    RegisterAudioTypes(*r);
    RegisterConsentTypes(*r);
    RegisterAdTypes(*r);
    return r;
  }();
  return *registry;
}

}  // namespace tobira
