// Se_go and Se_go2: a control or an animation event of a scene plays the sound number set
// on its object. The two are the same component under two names.
#pragma once

#include "host/component.h"
#include "host/registry.h"

namespace tobira {

class Se_go : public host::Component {
 public:
  static constexpr const char* kTypeName = "Se_go";
  int noSE = 0;  // the sound number this object plays
  void Sego();
};

class Se_go2 : public host::Component {
 public:
  static constexpr const char* kTypeName = "Se_go2";
  int noSE = 0;
  void Sego2();
};

void RegisterSeGoTypes(host::Registry& r);

}  // namespace tobira
