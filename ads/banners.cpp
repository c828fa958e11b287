/*
 * Runs a banner through its life: Awake settles the ad unit ids, Start makes the first request,
 * and the named operations of the two subclasses request, show, hide or destroy from then on. They
 * all work on the static handle of their placement, so a call on one component acts on a banner
 * that another one created.
 */
#include "ads/banners.h"

#include <utility>

#include "ads/ad_request.h"
#include "ads/test_ads.h"
#include "host/engine.h"

namespace tobira {

// ---- both placements ---------------------------------------------------------------------

template <host::AdPosition kPosition>
void BannerPlacement<kPosition>::HideBanner() {
  if (bannerView) bannerView->Hide();
}
template <host::AdPosition kPosition>
void BannerPlacement<kPosition>::ShowBanner() {
  if (bannerView) bannerView->Show();
}

template <host::AdPosition kPosition>
void BannerPlacement<kPosition>::Awake() {
  const auto& ids = kPosition == host::AdPosition::Top ? AdSettingsOf(*this).top : AdSettingsOf(*this).bottom;
  // An id set on the component wins over the settings; only an empty one is filled in. This has to
  // happen before Start, which requests with Android_Banner.
  if (Android_Banner.empty()) Android_Banner = ids.android;
  if (ios_Banner.empty()) ios_Banner = ids.ios;
}

template <host::AdPosition kPosition>
void BannerPlacement<kPosition>::Start() {
  Request(NonPersonalisedAds());
}

// The banner the handle held before is hidden and released first: nothing else can reach it
// once the handle moves on, so it would stay on screen under the new one for the rest of the run.
template <host::AdPosition kPosition>
void BannerPlacement<kPosition>::Request(bool non_personalised) {
  // The exchange empties the handle before the old banner is touched, so during Hide and Destroy
  // no caller can reach that banner through the handle.
  if (auto earlier = std::exchange(bannerView, nullptr)) {
    earlier->Hide();
    earlier->Destroy();
  }
  // CreateBanner's result is used without a null check, so a client must return a banner even for
  // an id it can't fill.
  bannerView = Ads(engine()).client.CreateBanner(Android_Banner, host::AdSize::SmartBanner, kPosition);
  bannerView->LoadAd(BuildAdRequest(non_personalised));
}

template <host::AdPosition kPosition>
void BannerPlacement<kPosition>::HideAndDestroyBanner() {
  HideBanner();
  DestroyBanner();
}

template <host::AdPosition kPosition>
void BannerPlacement<kPosition>::DestroyBanner() {
  // The handle keeps the destroyed banner until the next Request. A later ShowBanner still reaches
  // it, but TestBanner shows only in the Loaded state, so nothing appears.
  if (bannerView) bannerView->Destroy();
}

// The member templates are defined in this source file, so these two lines generate the code that
// other files link to. Another position would need its own line.
template class BannerPlacement<host::AdPosition::Top>;
template class BannerPlacement<host::AdPosition::Bottom>;

void RegisterBannerTypes(host::Registry& r) {
  r.Register<AdmobHeader>(AdmobHeader::kTypeName, "the top banner placement")
      .op("RequestBanner1", &AdmobHeader::RequestBanner1, "create and load a new top banner")
      .op("GdRequestBanner1", &AdmobHeader::GdRequestBanner1, "create and load a new non-personalised top banner")
      .op("HeaderShow", &AdmobHeader::HeaderShow, "show the top banner")
      .op("HeaderHide", &AdmobHeader::HeaderHide, "hide the top banner, then destroy it")
      .op("HeaderDestroy", &AdmobHeader::HeaderDestroy, "destroy the top banner")
      .field("Android_Banner", &AdmobHeader::Android_Banner, "the ad unit id; empty takes the settings' top banner")
      .field("ios_Banner", &AdmobHeader::ios_Banner, "the ad unit id of an iOS build; unused here")
      .uses({"GdManager"});
  r.Register<AdmobFooter>(AdmobFooter::kTypeName, "the bottom banner placement")
      .op("RequestBanner2", &AdmobFooter::RequestBanner2, "create and load a new bottom banner")
      .op("GdRequestBanner2", &AdmobFooter::GdRequestBanner2, "create and load a new non-personalised bottom banner")
      .op("FooterShow", &AdmobFooter::FooterShow, "show the bottom banner")
      .op("FooterHide", &AdmobFooter::FooterHide, "hide the bottom banner, then destroy it")
      .op("FooterDestroy", &AdmobFooter::FooterDestroy, "destroy the bottom banner")
      .field("Android_Banner", &AdmobFooter::Android_Banner, "the ad unit id; empty takes the settings' bottom banner")
      .field("ios_Banner", &AdmobFooter::ios_Banner, "the ad unit id of an iOS build; unused here")
      .uses({"GdManager"});
}

}  // namespace tobira
