/*
 * Keeps the game flags and the room's place as integers in the key-value store and brings them
 * back in two steps, the flags first and the place later. One state value links the steps: writing
 * sets it to 1, taking the flags sets 2, and placing works only at 2 and returns it to 0.
 */
#include "state/resume_snapshot.h"

#include <cstdio>

#include "host/log.h"
#include "host/store.h"
#include "state/flags.h"

namespace tobira {

namespace {
constexpr int kNone = 0, kWaiting = 1, kTaken = 2;
constexpr int kStages = 125, kCloseups = 41, kItems = 10;

// The stored value under `key` when it lies in lo..hi; otherwise `fallback`, with a log line
// that names the key and the value.
int Checked(const host::KeyValueStore& store, host::ErrorLog& log, const char* key, int lo, int hi, int fallback) {
  // An absent key reads as the fallback, which lies in range for the callers below, so it passes
  // without a log line.
  const int v = store.GetInt(key, fallback);
  if (v >= lo && v <= hi) return v;
  log.Error(std::string("resume snapshot: ") + key + " holds " + std::to_string(v) + ", outside " + std::to_string(lo) +
            ".." + std::to_string(hi) + "; the room keeps its own");
  return fallback;
}
}  // namespace

std::string ResumeFlagKey(int index) {
  char buf[24];
  // Index 7 gives "resume_flag007".
  std::snprintf(buf, sizeof buf, "resume_flag%03d", index);
  return buf;
}

void WriteResumeSnapshot(host::KeyValueStore& store, const RoomPlace& place) {
  for (int i = 0; i < kFlagCount; ++i) store.SetInt(ResumeFlagKey(i), Flag(i) ? 1 : 0);
  store.SetInt(kResumeStageKey, place.stage);
  store.SetInt(kResumeCloseupKey, place.closeup);
  store.SetInt(kResumeSelectedKey, place.selected);
  // Set last, after the flags and the place it announces.
  store.SetInt(kResumeStateKey, kWaiting);
}

bool ResumeOffered(const host::KeyValueStore& store) {
  const int s = store.GetInt(kResumeStateKey, kNone);
  return s == kWaiting || s == kTaken;
}

void TakeResumeSnapshot(host::KeyValueStore& store) {
  // A flag with no stored value is cleared, not left as it was.
  for (int i = 0; i < kFlagCount; ++i) WriteFlag(i, store.GetInt(ResumeFlagKey(i), 0) != 0);
  store.SetInt(kResumeStateKey, kTaken);
}

bool PlaceTakenSnapshot(host::KeyValueStore& store, host::ErrorLog& log, RoomPlace& place) {
  if (store.GetInt(kResumeStateKey, kNone) != kTaken) return false;
  // The fallbacks come from a fresh RoomPlace (1, -1, 0), not from what the caller passed in.
  const RoomPlace room;
  place.stage = Checked(store, log, kResumeStageKey, 1, kStages, room.stage);
  place.closeup = Checked(store, log, kResumeCloseupKey, -1, kCloseups - 1, room.closeup);
  place.selected = Checked(store, log, kResumeSelectedKey, 0, kItems, room.selected);
  DropResumeSnapshot(store);
  return true;
}

void DropResumeSnapshot(host::KeyValueStore& store) {
  // Only the state changes; the flag and place keys keep their old values.
  if (store.GetInt(kResumeStateKey, kNone) != kNone) store.SetInt(kResumeStateKey, kNone);
}

}  // namespace tobira
