#include "flow/splash_move.h"

#include "flow/saved_progress.h"
#include "flow/scene_change.h"
#include "host/engine.h"
#include "state/flags.h"
#include "state/flow_flags.h"

namespace tobira {

void splashMove::Start() {
  ReadConsentFlags(engine().store());
  Invoke("Go1", kDelay);
}

void splashMove::Go1() {
  FadeTo(ConsentFlag(kConsentSettled) ? transitions::kSplashToTitle : transitions::kSplashToConsent);
}

void RegisterSplashMove(host::Registry& r) {
  r.Register<splashMove>(splashMove::kTypeName)
      .op("Go1", &splashMove::Go1, "leave the splash: title once consent is settled, else the consent scene")
      .uses({"GdManager", "FadeManager"});
}

}  // namespace tobira
