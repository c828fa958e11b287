// Decorations of loading screens: a spinning icon (load_icon) and a loading picture that
// hides itself once more than Del_time seconds have passed (nowload).
#pragma once

#include "host/component.h"
#include "host/registry.h"
#include "host/scene_object.h"

namespace tobira {

class load_icon : public host::Component {
 public:
  static constexpr const char* kTypeName = "load_icon";
  static constexpr int kDegreesPerSecond = 80;

  void Start() override;
  // Turns counter-clockwise on screen; the angle is absolute and never wrapped.
  void Update() override;

 private:
  float rotateAngle = 0;
  int rotateSpeed = 0;
};

class nowload : public host::Component {
 public:
  static constexpr const char* kTypeName = "nowload";
  static constexpr const char* kPictureName = "NowLoading";

  float Del_time = 0;  // seconds after which the loading picture is hidden

  void Start() override;
  void Update() override;

 private:
  host::ObjRef loadingImg;
  float time = 0;
};

void RegisterLoadingTypes(host::Registry& r);

}  // namespace tobira
