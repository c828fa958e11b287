/*
 * Passes the steps around leaving a scene on to the fade manager, the two banner classes and the
 * engine's system services.
 */
#include "flow/scene_change.h"

#include "ads/banners.h"
#include "flow/fade_manager.h"
#include "host/engine.h"
#include "state/flag_table.h"
#include "state/flags.h"

namespace tobira {

void FadeTo(const Transition& t) {
  // Without a fade manager the request is dropped and no scene is loaded.
  if (FadeManager* fade = FadeManager::Instance()) fade->LoadLevel(t.scene, t.interval);
}

void HideBanners() {
  AdmobHeader::HideBanner();
  AdmobFooter::HideBanner();
}

void CheckNetwork(host::ObjRef& notice) {
  const bool online = host::Engine::Current()->system().internet_reachable();
  notice->SetActive(!online);
  WriteFlag(kOffline, !online);
}

}  // namespace tobira
