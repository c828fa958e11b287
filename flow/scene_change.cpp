#include "flow/scene_change.h"

#include "flow/fade_manager.h"
#include "host/engine.h"
#include "flow/flow_flags.h"
#include "state/flags.h"

#if __has_include("ads/banners.h")
#include "ads/banners.h"
#define TOBIRA_HAS_BANNERS 1
#endif

namespace tobira {

void FadeTo(const Transition& t) {
  if (FadeManager* fade = FadeManager::Instance()) fade->LoadLevel(t.scene, t.interval);
}

void HideBanners() {
#ifdef TOBIRA_HAS_BANNERS
  AdmobHeader::HideBanner();
  AdmobFooter::HideBanner();
#endif
}

void CheckNetwork(host::ObjRef& notice) {
  const bool online = host::Engine::Current()->system().internet_reachable();
  notice->SetActive(!online);
  WriteFlag(kOffline, !online);
}

}  // namespace tobira
