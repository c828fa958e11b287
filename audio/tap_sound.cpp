// Se_go and Se_go2, the sound a tap plays: their operations and registration.
#include "audio/tap_sound.h"

#include "audio/audio_manager.h"

namespace tobira {

// The number is passed on unchecked; AudioManager refuses one outside its table and logs it.
void Se_go::Sego() { PlaySE(noSE); }
void Se_go2::Sego2() { PlaySE(noSE); }

// Called from RegisterSoundEffectTypes. Both types name AudioManager in `uses`, because their
// sounds go through its single instance.
void RegisterSeGoTypes(host::Registry& r) {
  r.Register<Se_go>(Se_go::kTypeName, "a control or an animation that plays its own sound")
      .op("Sego", &Se_go::Sego, "play the sound number noSE")
      .field("noSE", &Se_go::noSE, "the sound number this object plays")
      .uses({AudioManager::kTypeName});
  r.Register<Se_go2>(Se_go2::kTypeName, "the same as Se_go, under a second name")
      .op("Sego2", &Se_go2::Sego2, "play the sound number noSE")
      .field("noSE", &Se_go2::noSE, "the sound number this object plays")
      .uses({AudioManager::kTypeName});
}

}  // namespace tobira
