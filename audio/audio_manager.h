// The sound-effect player: one AudioManager for the whole run, holding the numbered clip
// table from the sound manifest. Rules ask for a sound number through PlaySE; music is
// BgmManager's (audio/bgm_manager.*).
#pragma once

#include <string>
#include <vector>

#include "state/persistent_singleton.h"

namespace tobira {

class AudioManager : public PersistentSingleton<AudioManager> {
 public:
  static constexpr const char* kTypeName = "AudioManager";

  bool se = true;                 // effects on; a scene may switch them off
  std::vector<std::string> clip;  // the sound table: sound number -> clip under content/sounds

  // The first AudioManager keeps itself (and so its object); a later copy removes only
  // itself, leaving its object and that object's other components alone.
  void Awake() override;
  // Plays clip `soundNumber` once through this object's audio source; one-shots overlap.
  void PlaySE(int soundNumber);
};

// Sound `n` on the run's AudioManager (the lookup logs when there is none).
void PlaySE(int n);

}  // namespace tobira
