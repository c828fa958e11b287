// The top and the bottom banner placements. Each class holds one class-level handle to the
// newest banner any of its components created (a new one hides and releases the one before,
// so at most one banner per placement shows); the scene flow hides both through
// HideBanner() before leaving a scene. A handle that holds no banner yet does nothing.
#pragma once

#include <memory>
#include <string>

#include "host/ad_services.h"
#include "host/component.h"
#include "host/registry.h"

namespace tobira {

class AdmobHeader : public host::Component {
 public:
  static constexpr const char* kTypeName = "AdmobHeader";

  std::string Android_Banner;  // ad unit id; the settings' banners.top.android when the scene leaves it empty
  std::string ios_Banner;      // kept for the iOS build; this build does not use it
  static inline std::shared_ptr<host::BannerView> bannerView;  // the newest top banner

  static void HideBanner();
  static void ShowBanner();

  void Awake() override;
  void Start() override;
  void RequestBanner1();
  void GdRequestBanner1();
  void HeaderShow() { ShowBanner(); }
  void HeaderHide();
  void HeaderDestroy();
};

class AdmobFooter : public host::Component {
 public:
  static constexpr const char* kTypeName = "AdmobFooter";

  std::string Android_Banner;  // ad unit id; the settings' banners.bottom.android when the scene leaves it empty
  std::string ios_Banner;
  static inline std::shared_ptr<host::BannerView> bannerView;  // the newest bottom banner

  static void HideBanner();
  static void ShowBanner();

  void Awake() override;
  void Start() override;
  void RequestBanner2();
  void GdRequestBanner2();
  void FooterShow() { ShowBanner(); }
  void FooterHide();
  void FooterDestroy();
};

void RegisterBannerTypes(host::Registry& r);

}  // namespace tobira
