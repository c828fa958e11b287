// What every ad placement shares: the request it builds (non-personalised while the player
// agreed to that), the flags it reads, and the ids it takes from the settings.
#pragma once

#include "host/ad_services.h"
#include "host/ad_settings.h"
#include "host/component.h"

namespace tobira {

inline constexpr int kVideoAdStarted = 150;  // flag 150: a video ad has just been started

// A fresh request; with the extra "npa" = "1" when `non_personalised`.
[[nodiscard]] host::AdRequest BuildAdRequest(bool non_personalised);
// Consent flag 1, read through GdManager's lookup.
[[nodiscard]] bool NonPersonalisedAds();
// The advertising settings of the content folder (the test-ad service logs a settings error).
[[nodiscard]] const host::AdSettings& AdSettingsOf(host::Component& c);

}  // namespace tobira
