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

// What both placements do, once: BannerPlacement<Top> and BannerPlacement<Bottom> are two
// classes, so each has its own handle.
template <host::AdPosition kPosition>
class BannerPlacement : public host::Component {
 public:
  std::string Android_Banner;  // ad unit id; the settings' banner of this placement when the scene leaves it empty
  std::string ios_Banner;      // kept for the iOS build; this build does not use it
  static inline std::shared_ptr<host::BannerView> bannerView;  // the newest banner of this placement

  static void HideBanner();
  static void ShowBanner();

  void Awake() override;
  void Start() override;

 protected:
  // Creates and loads a new banner in the handle, hiding and releasing the one before.
  void Request(bool non_personalised);
  void HideAndDestroyBanner();
  void DestroyBanner();
};

class AdmobHeader : public BannerPlacement<host::AdPosition::Top> {
 public:
  static constexpr const char* kTypeName = "AdmobHeader";

  void RequestBanner1() { Request(false); }
  void GdRequestBanner1() { Request(true); }
  void HeaderShow() { ShowBanner(); }
  void HeaderHide() { HideAndDestroyBanner(); }
  void HeaderDestroy() { DestroyBanner(); }
};

class AdmobFooter : public BannerPlacement<host::AdPosition::Bottom> {
 public:
  static constexpr const char* kTypeName = "AdmobFooter";

  void RequestBanner2() { Request(false); }
  void GdRequestBanner2() { Request(true); }
  void FooterShow() { ShowBanner(); }
  void FooterHide() { HideAndDestroyBanner(); }
  void FooterDestroy() { DestroyBanner(); }
};

void RegisterBannerTypes(host::Registry& r);

}  // namespace tobira
