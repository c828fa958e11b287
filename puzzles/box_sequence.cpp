// KivaAmime1, the box sequence: its steps and their timing.
#include "puzzles/box_sequence.h"

#include "audio/audio_manager.h"
#include "rooms/moves.h"
#include "state/flag_table.h"
#include "state/flags.h"

namespace tobira {

namespace {
constexpr int kStartSound = 29;
}  // namespace

// The flag is set before anything is scheduled, so a second call while steps are still pending
// returns at once and cannot queue them twice. It records that the sequence began, not that it
// finished.
void KivaAmime1::Anime1() {
  if (Flag(kBoxSequencePlayed)) return;
  SetFlag(kBoxSequencePlayed);
  PlaySE(kStartSound);
  // Runs directly rather than through Invoke, so stage 92 is up two seconds before the first
  // picture goes.
  STAGE092();
  // Each step counted from now.
  Invoke("mo1", 2.0);
  // Delays are not chained: 4.0 falls two seconds after mo1 because both count from the same call,
  // so moving one step leaves the others where they are.
  Invoke("mo2", 4.0);
  Invoke("mo3", 6.0);
  Invoke("mo4", 7.0);
}

void KivaAmime1::STAGE091() { PlaceStage(PanelRooms, 91); }
void KivaAmime1::STAGE092() { PlaceStage(PanelRooms, 92); }
// No step here turns a box back on, so the three stay hidden once mo4 has changed the stage.
void KivaAmime1::mo1() { Box1->SetActive(false); }
void KivaAmime1::mo2() { Box2->SetActive(false); }
void KivaAmime1::mo3() { Box3->SetActive(false); }
void KivaAmime1::mo4() { STAGE091(); }

void RegisterKivaAmime1(host::Registry& r) {
  r.Register<KivaAmime1>(KivaAmime1::kTypeName, "the box sequence: three pictures vanish over stage 92, once a game")
      .op("Anime1", &KivaAmime1::Anime1, "the box sequence, once per game (flag 124, sound 29)")
      .op("STAGE091", &KivaAmime1::STAGE091, "show stage 91")
      .op("STAGE092", &KivaAmime1::STAGE092, "show stage 92")
      .op("mo1", &KivaAmime1::mo1, "box sequence, 2 s: hide Box1")
      .op("mo2", &KivaAmime1::mo2, "box sequence, 4 s: hide Box2")
      .op("mo3", &KivaAmime1::mo3, "box sequence, 6 s: hide Box3")
      .op("mo4", &KivaAmime1::mo4, "box sequence, 7 s: back to stage 91")
      .field("PanelRooms", &KivaAmime1::PanelRooms, "the room view strip")
      .field("Box1", &KivaAmime1::Box1, "the picture hidden first, at 2 s")
      .field("Box2", &KivaAmime1::Box2, "the picture hidden second, at 4 s")
      .field("Box3", &KivaAmime1::Box3, "the picture hidden last, at 6 s")
      .uses({"FlagManager", "AudioManager"});
}

}  // namespace tobira
