// KivaAmime1, the box sequence: the view jumps to stage 92, three pictures over it vanish at two-second
// steps, and a second after the last the view returns to stage 91. It plays once per game
// (flag 124); its steps are delayed calls of its own operations, dropped if the scene goes.
#pragma once

#include "host/component.h"
#include "host/registry.h"
#include "host/scene_object.h"

namespace tobira {

class KivaAmime1 : public host::Component {
 public:
  static constexpr const char* kTypeName = "KivaAmime1";

  host::ObjRef PanelRooms;        // the room view strip
  host::ObjRef Box1, Box2, Box3;  // hidden in this order

  void Anime1();
  void STAGE091();
  void STAGE092();
  void mo1();
  void mo2();
  void mo3();
  void mo4();
};

void RegisterKivaAmime1(host::Registry& r);

}  // namespace tobira
