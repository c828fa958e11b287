/*
 * Plays numbered sound effects from a table that Awake copies out of the sound manifest. Callers
 * use the free PlaySE, which finds the single AudioManager and passes the number on; the member
 * then checks the switch and the range before playing.
 */
#include "audio/audio_manager.h"

#include <string>

#include "audio/tap_sound.h"
#include "host/registry.h"
#include "host/sound_manifest.h"

namespace tobira {

void AudioManager::Awake() {
  if (Instance() != this) {
    engine().Destroy(*this);
    return;
  }
  engine().Keep(game_object());
  const host::SoundManifest& manifest = host::SoundManifest::Of(engine().content_dir());
  if (!manifest.load_error().empty())
    engine().log().Error("AudioManager: no sound table (" + manifest.load_error() + ")");
  // The position in the manifest becomes the sound number, counted from 0, so reordering the
  // entries changes what existing numbers play.
  for (const auto& entry : manifest.effects()) clip.push_back(entry.file);
}

void AudioManager::PlaySE(int soundNumber) {
  // With effects off, nothing is recorded, and a wrong number is not reported either.
  if (!se) return;
  // With 10 clips, 0 to 9 pass; -1 and 10 are logged and dropped.
  if (soundNumber < 0 || static_cast<std::size_t>(soundNumber) >= clip.size()) {
    engine().log().Error("AudioManager.PlaySE: sound " + std::to_string(soundNumber) +
                         " is outside the sound table of " + std::to_string(clip.size()) + " clips");
    return;
  }
  engine().outputs().sounds.push_back(soundNumber);
  engine().PlayOneShot(game_object(), clip[static_cast<std::size_t>(soundNumber)]);
}

void PlaySE(int n) {
  if (AudioManager* audio = AudioManager::Instance()) audio->PlaySE(n);
}

void RegisterSoundEffectTypes(host::Registry& r) {
  auto audio = r.Register<AudioManager>(AudioManager::kTypeName,
                                        "the sound-effect player and its numbered sounds; kept across scenes");
  audio.field("se", &AudioManager::se, "whether sound effects play; a scene may switch them off");
  RegisterSeGoTypes(r);
}

}  // namespace tobira
