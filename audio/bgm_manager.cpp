/*
 * Keeps a scene's music in step with flag 149, the volume slider and the music window. Start reads
 * the flag and calls BgmPlay or BgmStop, which write it back, so the player's choice carries over
 * to the next scene that has music.
 */
#include "audio/bgm_manager.h"

#include "audio/audio_manager.h"
#include "audio/se_mizu.h"
#include "host/engine.h"
#include "state/flag_table.h"
#include "state/flags.h"

namespace tobira {

namespace {
constexpr host::Vec3 kWindowOpen{0, 0, 0};
// The closed window is not hidden but slid 4500 units to the left.
constexpr host::Vec3 kWindowParked{-4500, 0, 0};
}  // namespace

// The slider takes its value from the source, so the scene's own volume stands until the slider is
// used.
void BgmManager::Start() {
  // Both parts are required by the registration; a reference left empty has neither.
  if (slider3->slider && AudioSource_BGM->audio) slider3->slider->value = AudioSource_BGM->audio->volume;
  if (BgmManager* bgm = Instance()) {
    if (Flag(kMusicOff))
      bgm->BgmStop();
    else
      bgm->BgmPlay();
  }
}

// Clearing the flag here is what makes a later Start play again.
void BgmManager::BgmPlay() {
  engine().Play(*AudioSource_BGM);
  ClearFlag(kMusicOff);
}

void BgmManager::BgmStop() {
  engine().Stop(*AudioSource_BGM);
  SetFlag(kMusicOff);
}

// Passed on unchecked: the slider's range is the source's volume scale.
void BgmManager::SetVolume(float vol) { engine().SetVolume(*AudioSource_BGM, vol); }

// Bound to the slider as an operation without arguments, so it reads the value from the slider
// itself.
void BgmManager::click_slider() {
  if (slider3->slider) SetVolume(slider3->slider->value);
}

void BgmManager::OpenBgmWindow() {
  PlaySE(kWindowSound);
  engine().MoveTo(*BgmWindow, kWindowOpen, kMoveSeconds);
}

void BgmManager::CloseBgmWindow() {
  PlaySE(kWindowSound);
  engine().MoveTo(*BgmWindow, kWindowParked, kMoveSeconds);
}

// The operation names are strings apart from the methods: renaming a method leaves the registered
// name as it was.
void RegisterMusicTypes(host::Registry& r) {
  r.Register<BgmManager>(BgmManager::kTypeName, "a scene's music: on or off, its volume and the music window")
      .field("BgmWindow", &BgmManager::BgmWindow, "the music window")
      .field("AudioSource_BGM", &BgmManager::AudioSource_BGM, "the scene's music source", host::Part::Audio)
      .field("slider3", &BgmManager::slider3, "the volume slider; its value is the volume", host::Part::Slider)
      .op("BgmPlay", &BgmManager::BgmPlay, "music on (clears flag 149)")
      .op("BgmStop", &BgmManager::BgmStop, "music off (sets flag 149)")
      .op("click_slider", &BgmManager::click_slider, "the slider's value becomes the music volume")
      .op("OpenBgmWindow", &BgmManager::OpenBgmWindow, "open the music window")
      .op("CloseBgmWindow", &BgmManager::CloseBgmWindow, "close the music window")
      .uses({"FlagManager", "AudioManager"});
  RegisterSEmizu(r);
}

}  // namespace tobira
