// KivaAmime1, the box sequence: its steps and their timing.
#include "puzzles/box_sequence.h"

#include "audio/audio_manager.h"
#include "rooms/moves.h"
#include "state/flags.h"

namespace tobira {

namespace {
constexpr int kPlayedFlag = 124;
constexpr int kStartSound = 29;
}  // namespace

void KivaAmime1::Anime1() {
  if (Flag(kPlayedFlag)) return;
  SetFlag(kPlayedFlag);
  PlaySE(kStartSound);
  STAGE092();
  // Each step counted from now.
  Invoke("mo1", 2.0);
  Invoke("mo2", 4.0);
  Invoke("mo3", 6.0);
  Invoke("mo4", 7.0);
}

void KivaAmime1::STAGE091() { PlaceStage(PanelRooms, 91); }
void KivaAmime1::STAGE092() { PlaceStage(PanelRooms, 92); }
void KivaAmime1::mo1() { Box1->SetActive(false); }
void KivaAmime1::mo2() { Box2->SetActive(false); }
void KivaAmime1::mo3() { Box3->SetActive(false); }
void KivaAmime1::mo4() { STAGE091(); }

void RegisterKivaAmime1(host::Registry& r) {
  r.Register<KivaAmime1>(KivaAmime1::kTypeName)
      .op("Anime1", &KivaAmime1::Anime1, "the box sequence, once per game (flag 124, sound 29)")
      .op("STAGE091", &KivaAmime1::STAGE091, "show stage 91")
      .op("STAGE092", &KivaAmime1::STAGE092, "show stage 92")
      .op("mo1", &KivaAmime1::mo1, "box sequence, 2 s: hide Box1")
      .op("mo2", &KivaAmime1::mo2, "box sequence, 4 s: hide Box2")
      .op("mo3", &KivaAmime1::mo3, "box sequence, 6 s: hide Box3")
      .op("mo4", &KivaAmime1::mo4, "box sequence, 7 s: back to stage 91")
      .field("PanelRooms", &KivaAmime1::PanelRooms)
      .field("Box1", &KivaAmime1::Box1)
      .field("Box2", &KivaAmime1::Box2)
      .field("Box3", &KivaAmime1::Box3)
      .uses({"FlagManager", "AudioManager"});
}

}  // namespace tobira
