#include "ads/banners.h"

#include <utility>

#include "ads/ad_request.h"
#include "ads/test_ads.h"
#include "host/engine.h"

namespace tobira {

namespace {

// Creates a banner, puts it in the class handle and loads the request into it. The banner the
// handle held before is hidden and released first: nothing else can reach it once the handle
// moves on, so it would stay on screen under the new one for the rest of the run.
void RequestBanner(host::Component& c, const std::string& unit, host::AdPosition position,
                   std::shared_ptr<host::BannerView>& handle, bool non_personalised) {
  if (auto earlier = std::exchange(handle, nullptr)) {
    earlier->Hide();
    earlier->Destroy();
  }
  handle = Ads(c.engine()).client.CreateBanner(unit, host::AdSize::SmartBanner, position);
  handle->LoadAd(BuildAdRequest(non_personalised));
}

void Show(const std::shared_ptr<host::BannerView>& b) {
  if (b) b->Show();
}
void Hide(const std::shared_ptr<host::BannerView>& b) {
  if (b) b->Hide();
}
void Destroy(const std::shared_ptr<host::BannerView>& b) {
  if (b) b->Destroy();
}

}  // namespace

// ---- top -------------------------------------------------------------------------------------

void AdmobHeader::HideBanner() { Hide(bannerView); }
void AdmobHeader::ShowBanner() { Show(bannerView); }

void AdmobHeader::Awake() {
  if (Android_Banner.empty()) Android_Banner = AdSettingsOf(*this).top.android;
  if (ios_Banner.empty()) ios_Banner = AdSettingsOf(*this).top.ios;
}

void AdmobHeader::Start() {
  if (NonPersonalisedAds())
    GdRequestBanner1();
  else
    RequestBanner1();
}

void AdmobHeader::RequestBanner1() { RequestBanner(*this, Android_Banner, host::AdPosition::Top, bannerView, false); }
void AdmobHeader::GdRequestBanner1() { RequestBanner(*this, Android_Banner, host::AdPosition::Top, bannerView, true); }

void AdmobHeader::HeaderHide() {
  Hide(bannerView);
  Destroy(bannerView);
}

void AdmobHeader::HeaderDestroy() { Destroy(bannerView); }

// ---- bottom ----------------------------------------------------------------------------------

void AdmobFooter::HideBanner() { Hide(bannerView); }
void AdmobFooter::ShowBanner() { Show(bannerView); }

void AdmobFooter::Awake() {
  if (Android_Banner.empty()) Android_Banner = AdSettingsOf(*this).bottom.android;
  if (ios_Banner.empty()) ios_Banner = AdSettingsOf(*this).bottom.ios;
}

void AdmobFooter::Start() {
  if (NonPersonalisedAds())
    GdRequestBanner2();
  else
    RequestBanner2();
}

void AdmobFooter::RequestBanner2() {
  RequestBanner(*this, Android_Banner, host::AdPosition::Bottom, bannerView, false);
}
void AdmobFooter::GdRequestBanner2() {
  RequestBanner(*this, Android_Banner, host::AdPosition::Bottom, bannerView, true);
}

void AdmobFooter::FooterHide() {
  Hide(bannerView);
  Destroy(bannerView);
}

void AdmobFooter::FooterDestroy() { Destroy(bannerView); }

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
