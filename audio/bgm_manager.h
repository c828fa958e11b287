// A scene's music: the source, the on/off state kept in flag 149 (music off), the volume
// slider and the music window that slides in and out. Each scene with music has its own;
// it is found through the single-instance lookup but never kept across loads.
#pragma once

#include "host/registry.h"
#include "host/scene_object.h"
#include "state/persistent_singleton.h"

namespace tobira {

class BgmManager : public PersistentSingleton<BgmManager> {
 public:
  static constexpr const char* kTypeName = "BgmManager";
  static constexpr float kMoveSeconds = 0.8F;
  static constexpr int kWindowSound = 8;

  host::ObjRef BgmWindow;        // the music window
  host::ObjRef AudioSource_BGM;  // the scene's music source
  host::ObjRef slider3;          // the volume slider; its value is the volume itself

  // The slider shows the source's volume; the music plays unless flag 149 is set.
  void Start() override;

  void BgmPlay();  // starts (or restarts) the music; clears flag 149
  void BgmStop();  // stops the music; sets flag 149
  void SetVolume(float vol);
  void click_slider();  // the slider's value becomes the music volume
  void OpenBgmWindow();
  void CloseBgmWindow();
};

}  // namespace tobira
