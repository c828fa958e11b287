// The advertising settings of content/settings.yaml (its `ads:` key): ad unit ids of the
// banners and interstitials, the video-ad media and zone ids, and how the local test-ad
// service behaves. Identifiers live here, never in the game's logic.
#pragma once

#include <optional>
#include <string>

namespace tobira {

struct AdSettings {
  struct BannerIds {
    std::string android, ios;
  };
  BannerIds top, bottom;
  std::string resume_interstitial;   // offered when the player comes back to the app
  std::string opening_interstitial;  // shown shortly after a scene opens
  std::string video_media_id, video_zone_id;
  // The local test-ad service.
  bool fill = true;           // whether loads fill
  double load_seconds = 0.5;  // from a load to a filled ad, in frame time
  double video_seconds = 3;   // how long a test video plays
};

// "ca-app-pub-" + 16 digits + "/" + 10 digits.
[[nodiscard]] bool IsAdUnitId(const std::string& s);
// One letter followed by 32 hexadecimal digits.
[[nodiscard]] bool IsVideoAdId(const std::string& s);

// Reads the `ads:` key of a settings file; an error names the file, the line and the key.
std::optional<AdSettings> LoadAdSettings(const std::string& file, std::string* error);

// The settings of content_dir/settings.yaml, read once per folder. On an error the ids are
// empty (no ad fills), and `error` (when given) receives the reason every time.
const AdSettings& AdSettingsFor(const std::string& content_dir, std::string* error = nullptr);

}  // namespace tobira
