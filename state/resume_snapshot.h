// The resume snapshot: the room as it stood when the app last went to the background or its
// window was closed, kept beside the player's save under keys of its own, so a game the
// phone ended in the background can go on from there. The save's keys are never touched.
//
//   "resume_state"                  0 or absent: none; 1: waiting; 2: taken at the title,
//                                   put in place when the room opens
//   "resume_flag000".."resume_flag255"  the game flags, 1 or 0
//   "resume_stage"                  the stage on screen, 1..125
//   "resume_closeup"                the close-up open, 0..40, or -1 when closed
//   "resume_selected"               the selected item, 1..10, or 0 for none
//
// A save drops the snapshot (it is then older than the save), and so does the room once it
// has put a taken snapshot in place.
#pragma once

#include <string>

namespace host {
class KeyValueStore;
class ErrorLog;
}  // namespace host

namespace tobira {

// Where the player was: the room's strips and the selection.
struct RoomPlace {
  int stage = 1;
  int closeup = -1;  // closed
  int selected = 0;  // none
};

inline constexpr const char* kResumeStateKey = "resume_state";
inline constexpr const char* kResumeStageKey = "resume_stage";
inline constexpr const char* kResumeCloseupKey = "resume_closeup";
inline constexpr const char* kResumeSelectedKey = "resume_selected";
// "resume_flag" + the index in three digits.
[[nodiscard]] std::string ResumeFlagKey(int index);

// Every game flag and `place`, waiting for the title to offer them.
void WriteResumeSnapshot(host::KeyValueStore& store, const RoomPlace& place);
// A snapshot is there to offer (waiting, or taken but never put in place).
[[nodiscard]] bool ResumeOffered(const host::KeyValueStore& store);
// Reads the snapshot's flags into the flag store and marks it taken.
void TakeResumeSnapshot(host::KeyValueStore& store);
// The place of a taken snapshot, checked against the room's ranges (a value outside them is
// logged with its key and left at the room's own start); nothing when none was taken. The
// snapshot is dropped.
[[nodiscard]] bool PlaceTakenSnapshot(host::KeyValueStore& store, host::ErrorLog& log, RoomPlace& place);
void DropResumeSnapshot(host::KeyValueStore& store);

}  // namespace tobira
