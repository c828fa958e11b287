// Saved progress in the key-value store: the 256 game flags under "flag000".."flag255" and
// the two consent flags under "gd000" and "gd001", 1 or 0 each. The resume snapshot keeps
// keys of its own beside them (state/resume_snapshot.h).
#pragma once

#include <string>

namespace host {
class KeyValueStore;
}

namespace tobira {

// "flag" + the index in three digits: FlagKey(78) == "flag078".
[[nodiscard]] std::string FlagKey(int index);
// "gd" + the index in three digits: ConsentKey(1) == "gd001".
[[nodiscard]] std::string ConsentKey(int index);

// Every game flag, 1 when set and 0 when clear, under its key. The frame commits them
// together, so a save lands whole. A resume snapshot, older than the save from now on, is
// dropped (state/resume_snapshot.h).
void WriteGameFlags(host::KeyValueStore& store);
// Every game flag from its key: set when the stored integer is not 0, clear when it is 0
// or absent.
void ReadGameFlags(const host::KeyValueStore& store);
// Both consent flags from their keys, the same way.
void ReadConsentFlags(const host::KeyValueStore& store);
// Both consent flags under their keys.
void WriteConsentFlags(host::KeyValueStore& store);

}  // namespace tobira
