// SEmizu: a second background sound of a scene (the waterfall), started and stopped by
// the scene's own controls, independent of the music and of flag 149.
#pragma once

#include "host/registry.h"
#include "host/scene_object.h"

namespace tobira {

class SEmizu : public host::Component {
 public:
  static constexpr const char* kTypeName = "SEmizu";

  host::ObjRef Taki_BGM;

  void BgmPlay();
  void BgmStop();
};

void RegisterSEmizu(host::Registry& r);

}  // namespace tobira
