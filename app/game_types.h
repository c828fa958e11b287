// The registration block of each subsystem; GameRegistry() calls them all once.
#pragma once

#include "host/registry.h"

namespace tobira {

void RegisterStateTypes(host::Registry& r);   // state/
void RegisterRoomTypes(host::Registry& r);    // rooms/ (Moves)
void RegisterItemTypes(host::Registry& r);    // items/
void RegisterPuzzleTypes(host::Registry& r);  // puzzles/
void RegisterFlowTypes(host::Registry& r);    // flow/
void RegisterAudioTypes(host::Registry& r);   // audio/
void RegisterConsentTypes(host::Registry& r); // consent/
void RegisterAdTypes(host::Registry& r);      // ads/

}  // namespace tobira
