// The local test-ad service: the ad client, the primary video client and the fallback video
// service of this build, since no ad network is reachable. It draws labelled test banners and
// a full-screen test interstitial with a close control as kept scene objects above the scene,
// fills loads after a short delay counted in frame time (or not, as told), plays a test video
// between a Pause and a Resume notice, and logs every request with its ad unit id and extras.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "host/ad_services.h"
#include "host/component.h"
#include "host/handle.h"
#include "host/registry.h"

namespace tobira {

class TestBanner;
class TestInterstitial;

class TestAdService : public host::Component,
                      public host::AdClient,
                      public host::VideoAdClient,
                      public host::FallbackVideoService {
 public:
  static constexpr const char* kTypeName = "TestAdService";
  // Layers of the kept roots: banners above every scene, full-screen ads above the banners.
  static constexpr int kBannerLayer = 100;
  static constexpr int kScreenLayer = 101;
  static constexpr float kBannerHeight = 140;  // a full-width phone banner, in canvas units

  // The service of this engine, created with its objects on first use.
  static TestAdService& For(host::Engine& engine);

  // What a fill switch covers; `fill on|off` without a kind sets them all.
  enum class Fill { Banner, Interstitial, Video, Fallback };
  void SetFill(Fill kind, bool on) { fill_[static_cast<int>(kind)] = on; }
  void SetFillAll(bool on);
  [[nodiscard]] bool fill(Fill kind) const { return fill_[static_cast<int>(kind)]; }

  struct Request {
    std::string kind;  // "banner", "interstitial", "video"
    std::string unit;  // ad unit id, video zone id, or "default" for the fallback's placement
    std::map<std::string, std::string> extras;
  };
  [[nodiscard]] const std::vector<Request>& requests() const { return requests_; }
  // {"requests": [...], "showing": [...]}: what was asked and what is on screen now.
  [[nodiscard]] nlohmann::ordered_json Describe() const;
  [[nodiscard]] bool video_playing() const { return video_until_ >= 0; }

  void Awake() override;
  void Update() override;
  // The test interstitial's close control: the player dismisses the shown ad.
  void Close();

  // AdClient
  std::shared_ptr<host::BannerView> CreateBanner(const std::string& ad_unit_id, host::AdSize size,
                                                 host::AdPosition position) override;
  std::shared_ptr<host::InterstitialAd> CreateInterstitial(const std::string& ad_unit_id) override;
  // VideoAdClient
  void StartClient(const std::string& media_id) override;
  [[nodiscard]] bool CanShow(const std::string& zone_id) const override;
  void Show(const std::string& zone_id) override;
  // FallbackVideoService
  [[nodiscard]] bool IsReady() const override;
  void Show() override;

 private:
  friend class TestBanner;
  friend class TestInterstitial;
  host::SceneObject* MakeScreen(const std::string& name, const std::string& title, host::Color color);
  void Record(std::string kind, std::string unit, const host::AdRequest* request);
  void ShowInterstitial(const std::shared_ptr<TestInterstitial>& ad);
  void HideInterstitial();
  void PlayVideo(const std::string& unit);
  [[nodiscard]] double now() const;

  bool fill_[4] = {true, true, true, true};
  double load_seconds_ = 0.5;
  double video_seconds_ = 3;
  std::vector<Request> requests_;
  std::vector<std::shared_ptr<TestBanner>> banners_;  // the service owns a banner until destroyed
  std::vector<std::weak_ptr<TestInterstitial>> interstitials_;
  std::shared_ptr<TestInterstitial> shown_;
  host::Handle<host::SceneObject> screens_, interstitial_screen_, interstitial_label_, video_screen_;
  std::string video_media_;
  double video_ready_at_ = -1;  // the primary client can show from this time on
  double video_until_ = -1;     // a test video plays until this time
  std::string video_unit_;
};

// The ad services of this engine, which the placements use: here the local test-ad service,
// created on first use and kept across scene loads.
host::AdServices Ads(host::Engine& engine);

// Registers TestAdService and its close operation.
void RegisterTestAdTypes(host::Registry& r);

}  // namespace tobira
