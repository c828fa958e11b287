#include "ads/interstitials.h"

#include <utility>

#include "ads/ad_request.h"
#include "ads/banners.h"
#include "ads/test_ads.h"
#include "host/engine.h"
#include "state/flags.h"

namespace tobira {

namespace {

// Destroys the placement's interstitial, if any, then creates, subscribes and loads a new one.
// The closed handler holds a handle, so a placement gone with its scene hears nothing.
// Destroying an interstitial that is on screen ends it, and its closed handling runs inside
// Destroy; when that handling has already requested the next one, there is nothing more to do.
template <class Placement>
void RequestInterstitial(Placement& p, const std::string& unit, bool non_personalised) {
  if (auto earlier = std::exchange(p.interstitial, nullptr)) earlier->Destroy();
  if (p.interstitial) return;
  p.interstitial = Ads(p.engine()).client.CreateInterstitial(unit);
  p.interstitial->OnAdClosed([self = p.handle_as(&p)] {
    if (Placement* live = self.get()) live->HandleOnAdClosed();
  });
  p.interstitial->LoadAd(BuildAdRequest(non_personalised));
}

}  // namespace

// ---- coming back to the app ----------------------------------------------------------------

void AdmobBG::Awake() {
  ClearFlag(kVideoAdStarted);
  RequestNext();
}

void AdmobBG::RequestInterstitial2() { RequestInterstitial(*this, AdSettingsOf(*this).resume_interstitial, false); }
void AdmobBG::GdRequestInterstitial2() { RequestInterstitial(*this, AdSettingsOf(*this).resume_interstitial, true); }

void AdmobBG::RequestNext() {
  if (NonPersonalisedAds())
    GdRequestInterstitial2();
  else
    RequestInterstitial2();
}

void AdmobBG::OnApplicationPause(bool pauseStatus) {
  if (pauseStatus) return;
  if (interstitial && interstitial->IsLoaded() && !Flag(kVideoAdStarted)) {
    Load1->SetActive(true);
    Invoke("insute", kShowDelay);
    return;
  }
  // Nothing to offer, or back from a video ad: the bottom banner returns instead.
  ClearFlag(kVideoAdStarted);
  AdmobFooter::ShowBanner();
  RequestNext();
}

void AdmobBG::insute() {
  if (interstitial) interstitial->Show();
}

void AdmobBG::HandleOnAdClosed() {
  Load1->SetActive(false);
  ClearFlag(kVideoAdStarted);
  RequestNext();
}

// ---- shortly after a scene opens -------------------------------------------------------------

void AdmobOP::Awake() {
  if (NonPersonalisedAds())
    GdRequestInterstitial();
  else
    RequestInterstitial();
  Invoke("admobads", kShowAfter);
}

void AdmobOP::RequestInterstitial() {
  tobira::RequestInterstitial(*this, AdSettingsOf(*this).opening_interstitial, false);
}
void AdmobOP::GdRequestInterstitial() {
  tobira::RequestInterstitial(*this, AdSettingsOf(*this).opening_interstitial, true);
}

void AdmobOP::admobads() {
  if (interstitial && interstitial->IsLoaded()) interstitial->Show();
}

void AdmobOP::HandleOnAdClosed() { nowload->SetActive(false); }

void RegisterInterstitialTypes(host::Registry& r) {
  r.Register<AdmobBG>(AdmobBG::kTypeName, "the interstitial offered when the player comes back to the app")
      .op("RequestInterstitial2", &AdmobBG::RequestInterstitial2, "replace the comeback interstitial and load it")
      .op("GdRequestInterstitial2", &AdmobBG::GdRequestInterstitial2,
          "replace it with a non-personalised one and load it")
      .op("insute", &AdmobBG::insute, "show the comeback interstitial")
      .op("HandleOnAdClosed", &AdmobBG::HandleOnAdClosed,
          "interstitial closed: hide Load1, clear flag 150, load the next")
      .field("Load1", &AdmobBG::Load1, "covers the game from just before the interstitial until it closes")
      .uses({"FlagManager", "GdManager"});
  r.Register<AdmobOP>(AdmobOP::kTypeName, "the interstitial shown 8 s after its scene opens")
      .op("RequestInterstitial", &AdmobOP::RequestInterstitial, "create and load the opening interstitial")
      .op("GdRequestInterstitial", &AdmobOP::GdRequestInterstitial, "create and load a non-personalised one")
      .op("admobads", &AdmobOP::admobads, "show the opening interstitial if it has loaded")
      .op("HandleOnAdClosed", &AdmobOP::HandleOnAdClosed, "interstitial closed: hide nowload")
      .field("nowload", &AdmobOP::nowload, "the loading picture hidden when this interstitial closes")
      .uses({"GdManager"});
}

}  // namespace tobira
