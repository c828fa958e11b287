/*
 * Start hands the media id to the video client early, while MoviePlay checks readiness at the
 * moment of the call, so a call that finds neither service ready is dropped, not queued.
 */
#include "ads/ad_movie.h"

#include "ads/ad_request.h"
#include "ads/banners.h"
#include "ads/test_ads.h"
#include "host/engine.h"
#include "state/flags.h"

namespace tobira {

void AdMovie::Start() { Ads(engine()).video.StartClient(AdSettingsOf(*this).video_media_id); }

void AdMovie::MoviePlay() {
  host::AdServices ads = Ads(engine());
  const std::string& zone = AdSettingsOf(*this).video_zone_id;
  if (ads.video.CanShow(zone) && !NonPersonalisedAds()) {
    AdmobFooter::HideBanner();
    // The flag is set before the video starts, so it is already there when the app resumes.
    SetFlag(kVideoAdStarted);
    ads.video.Show(zone);
  } else if (ads.fallback.IsReady()) {
    AdmobFooter::HideBanner();
    SetFlag(kVideoAdStarted);
    ads.fallback.Show();
  }
}

void RegisterAdMovie(host::Registry& r) {
  r.Register<AdMovie>(AdMovie::kTypeName, "the video-ad control")
      .op("MoviePlay", &AdMovie::MoviePlay, "play a video ad: primary client, else the fallback service")
      .uses({"FlagManager", "GdManager"});
}

}  // namespace tobira
