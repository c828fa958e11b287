#include "ads/register.h"

#include "ads/ad_movie.h"
#include "ads/banners.h"
#include "ads/interstitials.h"
#include "ads/test_ads.h"

namespace tobira {

void RegisterAdTypes(host::Registry& r) {
  RegisterTestAdTypes(r);  // the local ad service's own objects (its close control)
  RegisterBannerTypes(r);
  RegisterInterstitialTypes(r);
  RegisterAdMovie(r);
}

}  // namespace tobira
