/*
 * Starts and stops one sound source on request. No flag is read or written, so nothing here
 * remembers the state for a later scene.
 */
#include "audio/se_mizu.h"

#include "host/engine.h"

namespace tobira {

void SEmizu::BgmPlay() { engine().Play(*Taki_BGM); }

void SEmizu::BgmStop() { engine().Stop(*Taki_BGM); }

void RegisterSEmizu(host::Registry& r) {
  r.Register<SEmizu>(SEmizu::kTypeName, "the waterfall's sound, apart from the music")
      .field("Taki_BGM", &SEmizu::Taki_BGM, "the waterfall's sound source", host::Part::Audio)
      .op("BgmPlay", &SEmizu::BgmPlay, "start the waterfall sound")
      .op("BgmStop", &SEmizu::BgmStop, "stop the waterfall sound");
}

}  // namespace tobira
