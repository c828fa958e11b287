// The title screen's controller: new game, continue, resume (when the phone ended a game in
// the background), the privacy-policy link, the offline notice, and lifting the loading
// cover 9 seconds after the title opens.
#pragma once

#include "host/component.h"
#include "host/registry.h"
#include "host/scene_object.h"

namespace tobira {

class MovesTitle : public host::Component {
 public:
  static constexpr const char* kTypeName = "MovesTitle";
  static constexpr double kCoverSeconds = 9.0;
  static constexpr int kStartSound = 2;

  host::ObjRef NetworkWindow;  // shown while the device is offline
  host::ObjRef NowLoding1;     // the loading cover
  host::ObjRef ResumeButton;   // shown while a resume snapshot waits (optional)

  void Start() override;
  void Update() override;

  void NewScene();
  void LoadScene();
  // The room as the resume snapshot left it: its flags now, its place when the room opens.
  void ResumeScene();
  void PrivacyPolicyPUSH();

 private:
  // Every game flag from the store (continue only).
  void Load();
};

void RegisterMovesTitle(host::Registry& r);

}  // namespace tobira
