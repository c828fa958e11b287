/*
 * Registers the audio types through two functions declared here, whose signatures must match their
 * definitions or linking fails.
 */
#include "audio/register.h"

namespace tobira {

void RegisterSoundEffectTypes(host::Registry& r);  // audio/audio_manager.cpp, audio/tap_sound.cpp
void RegisterMusicTypes(host::Registry& r);        // audio/bgm_manager.cpp, audio/se_mizu.cpp

void RegisterAudioTypes(host::Registry& r) {
  RegisterSoundEffectTypes(r);
  RegisterMusicTypes(r);
}

}  // namespace tobira
