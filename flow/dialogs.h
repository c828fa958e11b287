// The two small dialogs: back to the title (TitleDaiarogu) and quit, opened by the Android
// back key (Daiarogu). A dialog is shown at (0, 0, 0) and parked off screen, both at once.
#pragma once

#include "host/component.h"
#include "host/geometry.h"
#include "host/registry.h"
#include "host/scene_object.h"

namespace tobira {

class TitleDaiarogu : public host::Component {
 public:
  static constexpr const char* kTypeName = "TitleDaiarogu";
  static constexpr host::Vec3 kParked{6500, 0, 0};

  host::ObjRef Title1;  // the return-to-title dialog

  void TitleBotton();
  void PushYesBot();
  void PushNoBot();
};

class Daiarogu : public host::Component {
 public:
  static constexpr const char* kTypeName = "Daiarogu";
  static constexpr host::Vec3 kParked{4500, 0, 0};
  static constexpr const char* kBackKeyPlatform = "Android";

  host::ObjRef End1;  // the quit dialog

  void Update() override;
  void PushYes();
  void PushNo();
};

void RegisterDialogs(host::Registry& r);

}  // namespace tobira
