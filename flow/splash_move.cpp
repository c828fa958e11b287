/*
 * Reads the stored consent flags at scene start and picks the next scene after a delay; the read
 * has to come first, since Go1 decides from the flag in memory.
 */
#include "flow/splash_move.h"

#include "flow/saved_progress.h"
#include "flow/scene_change.h"
#include "host/engine.h"
#include "state/flag_table.h"
#include "state/flags.h"

namespace tobira {

void splashMove::Start() {
  ReadConsentFlags(engine().store());
  // The string must match the operation name registered below, or the call is logged as unknown
  // and never runs.
  Invoke("Go1", kDelay);
}

void splashMove::Go1() {
  FadeTo(ConsentFlag(kConsentSettled) ? transitions::kSplashToTitle : transitions::kSplashToConsent);
}

void RegisterSplashMove(host::Registry& r) {
  r.Register<splashMove>(splashMove::kTypeName, "the splash screen: on to the title, or to consent while unsettled")
      .op("Go1", &splashMove::Go1, "leave the splash: title once consent is settled, else the consent scene")
      .uses({"GdManager", "FadeManager"});
}

}  // namespace tobira
