// The room controller's way out of the room: saving and the two ending triggers.
#include "audio/audio_manager.h"
#include "flow/register.h"
#include "flow/saved_progress.h"
#include "flow/scene_change.h"
#include "host/engine.h"
#include "rooms/moves.h"

namespace tobira {

namespace {

// Banners hidden, the ending's sound, the fade, and this Moves gone at the end of the
// frame, so the room answers no tap during the fade-out. No flag is written or saved.
struct EndingTrigger {
  const char* op;
  int sound;
  Transition to;
  const char* meaning;
};

constexpr EndingTrigger kEndings[] = {
    {.op = "GameEnding1",
     .sound = 17,
     .to = transitions::kRoomToEnding1,
     .meaning = "leave for the first ending (sound 17)"},
    {.op = "GameEnding2",
     .sound = 28,
     .to = transitions::kRoomToEnding2,
     .meaning = "leave for the second ending (sound 28)"},
};

}  // namespace

void RegisterMovesFlow(host::Registry& r) {
  auto moves = r.Extend<Moves>();
  moves.op_fn(
      "Save", [](Moves& m) { WriteGameFlags(m.engine().store()); }, "save all flags (no sound, no notice)");
  for (const EndingTrigger& e : kEndings)
    moves.op_fn(
        e.op,
        [&e](Moves& m) {
          HideBanners();
          PlaySE(e.sound);
          FadeTo(e.to);
          m.engine().Destroy(m);
        },
        e.meaning);
  moves.uses({"FlagManager", "AudioManager", "FadeManager"});
}

}  // namespace tobira
