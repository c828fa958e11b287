/*
 * Joins the ad placements to the consent flag, the request builder and the cached settings, which
 * are looked up by the engine's content folder.
 */
#include "ads/ad_request.h"

#include "host/engine.h"
#include "state/flag_table.h"
#include "state/flags.h"

namespace tobira {

host::AdRequest BuildAdRequest(bool non_personalised) {
  host::AdRequestBuilder builder;
  if (non_personalised) builder.AddExtra("npa", "1");
  return builder.Build();
}

bool NonPersonalisedAds() { return ConsentFlag(kNonPersonalisedAds); }

const AdSettings& AdSettingsOf(host::Component& c) { return AdSettingsFor(c.engine().content_dir()); }

}  // namespace tobira
