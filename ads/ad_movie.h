// The video-ad control: plays a video from the primary client when it can and the player did
// not ask for non-personalised ads, else from the fallback service, else does nothing.
// Starting a video sets flag 150, so coming back brings the bottom banner, not an interstitial.
#pragma once

#include "host/component.h"
#include "host/registry.h"

namespace tobira {

class AdMovie : public host::Component {
 public:
  static constexpr const char* kTypeName = "AdMovie";

  void Start() override;
  void MoviePlay();
};

void RegisterAdMovie(host::Registry& r);

}  // namespace tobira
