#include "flow/loading.h"

#include "host/engine.h"

namespace tobira {

void load_icon::Start() {
  rotateAngle = 0;
  rotateSpeed = kDegreesPerSecond;
}

void load_icon::Update() {
  rotateAngle += engine().delta_time() * static_cast<float>(rotateSpeed);
  // Absolute: take off what the parents turn, so the icon's own angle is rotateAngle.
  float parents = 0;
  for (const host::SceneObject* p = game_object().parent(); p; p = p->parent()) parents += p->rotation();
  game_object().SetRotation(rotateAngle - parents);
}

void nowload::Start() {
  if (host::SceneObject* img = engine().Find(kPictureName)) {
    loadingImg = host::ObjRef(img->handle());
  } else {
    engine().log().Error(std::string("nowload: no active object named \"") + kPictureName + "\" at scene start");
  }
}

// Strictly more than Del_time: a frame that lands exactly on it still shows the picture.
void nowload::Update() {
  time += engine().delta_time();
  if (time > Del_time && loadingImg) loadingImg->SetActive(false);
}

void RegisterLoadingTypes(host::Registry& r) {
  r.Register<load_icon>(load_icon::kTypeName, "the spinning icon of a loading screen");
  r.Register<nowload>(nowload::kTypeName, "a loading picture that hides itself after a while")
      .field("Del_time", &nowload::Del_time, "seconds after which the loading picture is hidden");
}

}  // namespace tobira
