// The outside advertising services as the game's ad placements use them: a request builder
// with extras, banners, interstitials with a closed notification, the primary video-ad client
// and the fallback video-ad service. The game supplies the implementation that runs.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>

namespace host {

struct AdRequest {
  std::map<std::string, std::string> extras;  // e.g. "npa" = "1": non-personalised ads
};

class AdRequestBuilder {
 public:
  AdRequestBuilder& AddExtra(const std::string& key, const std::string& value) {
    request_.extras[key] = value;
    return *this;
  }
  [[nodiscard]] AdRequest Build() const { return request_; }

 private:
  AdRequest request_;
};

enum class AdPosition { Top, Bottom };
// The full-width banner: the whole screen width, a height the service picks for the device.
enum class AdSize { SmartBanner };

class BannerView {
 public:
  virtual ~BannerView() = default;
  // Loading and displaying happen inside the service; a loaded banner shows unless hidden.
  virtual void LoadAd(const AdRequest& request) = 0;
  virtual void Show() = 0;
  virtual void Hide() = 0;
  // Releases the banner; every later call does nothing.
  virtual void Destroy() = 0;
};

class InterstitialAd {
 public:
  virtual ~InterstitialAd() = default;
  virtual void LoadAd(const AdRequest& request) = 0;
  // True only when the ad can be shown now.
  [[nodiscard]] virtual bool IsLoaded() const = 0;
  virtual void Show() = 0;
  virtual void Destroy() = 0;
  // `handler` runs on the main thread, inside the engine's frame, once each time this ad
  // leaves the screen after a Show: the player dismisses it, it is destroyed while it shows,
  // or another full-screen ad takes its place.
  virtual void OnAdClosed(std::function<void()> handler) = 0;
};

class AdClient {
 public:
  virtual ~AdClient() = default;
  virtual std::shared_ptr<BannerView> CreateBanner(const std::string& ad_unit_id, AdSize size, AdPosition position) = 0;
  virtual std::shared_ptr<InterstitialAd> CreateInterstitial(const std::string& ad_unit_id) = 0;
};

// A full-screen video pauses the app while it plays and resumes it after (the usual
// Pause and Resume notices reach every component).
class VideoAdClient {
 public:
  virtual ~VideoAdClient() = default;
  virtual void StartClient(const std::string& media_id) = 0;
  [[nodiscard]] virtual bool CanShow(const std::string& zone_id) const = 0;
  virtual void Show(const std::string& zone_id) = 0;
};

// Ready on its own; the game never initialises it.
class FallbackVideoService {
 public:
  virtual ~FallbackVideoService() = default;
  [[nodiscard]] virtual bool IsReady() const = 0;
  virtual void Show() = 0;
};

struct AdServices {
  AdClient& client;
  VideoAdClient& video;
  FallbackVideoService& fallback;
};

}  // namespace host
