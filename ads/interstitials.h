// The two interstitial placements. AdmobBG offers an interstitial whenever the player comes
// back to the app (not after a video ad: then the bottom banner comes back instead); AdmobOP
// shows one 8 seconds after its scene opens, if it has loaded by then.
#pragma once

#include <memory>

#include "host/ad_services.h"
#include "host/component.h"
#include "host/registry.h"
#include "host/scene_object.h"

namespace tobira {

class AdmobBG : public host::Component {
 public:
  static constexpr const char* kTypeName = "AdmobBG";
  static constexpr double kShowDelay = 0.1;  // from coming back to the interstitial

  host::ObjRef Load1;  // covers the game from just before the interstitial until it closes
  std::shared_ptr<host::InterstitialAd> interstitial;

  void Awake() override;
  void OnApplicationPause(bool pauseStatus) override;
  void RequestInterstitial2();
  void GdRequestInterstitial2();
  void insute();
  void HandleOnAdClosed();

 private:
  void RequestNext();
};

class AdmobOP : public host::Component {
 public:
  static constexpr const char* kTypeName = "AdmobOP";
  static constexpr double kShowAfter = 8;  // seconds after the component is created

  host::ObjRef nowload;  // hidden when this interstitial closes
  std::shared_ptr<host::InterstitialAd> interstitial;

  void Awake() override;
  void RequestInterstitial();
  void GdRequestInterstitial();
  void admobads();
  void HandleOnAdClosed();
};

void RegisterInterstitialTypes(host::Registry& r);

}  // namespace tobira
