// The splash scene, the first of the app: reads the stored consent flags and, 2 seconds
// later, moves on to the title, or to the consent scene while consent is not settled.
#pragma once

#include "host/component.h"
#include "host/registry.h"

namespace tobira {

class splashMove : public host::Component {
 public:
  static constexpr const char* kTypeName = "splashMove";
  static constexpr double kDelay = 2.0;

  void Start() override;
  void Go1();
};

void RegisterSplashMove(host::Registry& r);

}  // namespace tobira
