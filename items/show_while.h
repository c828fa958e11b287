// Pictures and controls of a view that follow the flags every frame, like the Kesi pictures:
// each object of `objects` is shown exactly while every flag of `set` is set and every one
// of `clear` is clear (a door drawn ajar once its key has turned, a keyhole gone once its
// cabinet stands open). It sits on an object that is always shown, so it polls while the
// pictures it rules are hidden.
#pragma once

#include <vector>

#include "host/component.h"
#include "host/registry.h"
#include "host/scene_object.h"

namespace tobira {

class ShowWhile : public host::Component {
 public:
  static constexpr const char* kTypeName = "ShowWhile";
  std::vector<host::ObjRef> objects;
  std::vector<int> set;
  std::vector<int> clear;

  void Start() override { Update(); }
  void Update() override;
};

void RegisterShowWhile(host::Registry& r);

}  // namespace tobira
