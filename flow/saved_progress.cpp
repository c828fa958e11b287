/*
 * Copies the game flags and the consent flags between memory and the key-value store, one integer
 * per flag. Each pass runs from index 0 up to the count its manager reports, builds the key for
 * that index and converts between a bool and 0 or 1. Without a manager the count is 0, so the
 * loops touch no flag and no key.
 */
#include "flow/saved_progress.h"

#include <cstdio>

#include "host/store.h"
#include "state/flag_manager.h"
#include "state/flags.h"
#include "state/resume_snapshot.h"

namespace tobira {

namespace {
// The index is padded with zeros to three digits, so 7 gives "flag007"; snprintf cuts anything
// that would overrun the 16 bytes.
std::string Key(const char* prefix, int index) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%s%03d", prefix, index);
  return buf;
}

// Loops are bounded by the array the lookup returns now, never by a kept copy.
int GameFlagCount() {
  const FlagManager* fm = FlagManager::Instance();
  return fm ? static_cast<int>(fm->flags.size()) : 0;
}
int ConsentFlagCount() {
  const GdManager* gd = GdManager::Instance();
  return gd ? static_cast<int>(gd->flags.size()) : 0;
}
}  // namespace

std::string FlagKey(int index) { return Key("flag", index); }
std::string ConsentKey(int index) { return Key("gd", index); }

void WriteGameFlags(host::KeyValueStore& store) {
  for (int i = 0; i < GameFlagCount(); ++i) store.SetInt(FlagKey(i), Flag(i) ? 1 : 0);
  DropResumeSnapshot(store);  // older than this save now
}

void ReadGameFlags(const host::KeyValueStore& store) {
  for (int i = 0; i < GameFlagCount(); ++i) WriteFlag(i, store.GetInt(FlagKey(i), 0) != 0);
}

void ReadConsentFlags(const host::KeyValueStore& store) {
  for (int i = 0; i < ConsentFlagCount(); ++i) WriteConsentFlag(i, store.GetInt(ConsentKey(i), 0) != 0);
}

void WriteConsentFlags(host::KeyValueStore& store) {
  for (int i = 0; i < ConsentFlagCount(); ++i) store.SetInt(ConsentKey(i), ConsentFlag(i) ? 1 : 0);
}

}  // namespace tobira
