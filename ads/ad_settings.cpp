/*
 * Turns the ads section of a YAML file into a checked AdSettings, or into one error message.
 * LoadAdSettings walks the section through Reader, whose Fail throws a SettingsError that the same
 * function catches, so the first bad key ends the load. AdSettingsFor puts a cache by content
 * folder in front of that and hands out references into it.
 */
#include "ads/ad_settings.h"

#include "host/settings_file.h"

#include <cctype>
#include <map>

namespace tobira {

namespace {

// The length check comes first so that the loop can't index past the end. The cast matters because
// the ctype functions are undefined for negative char values.
bool AllOf(const std::string& s, std::size_t from, std::size_t count, int (*pred)(int)) {
  if (s.size() < from + count) return false;
  for (std::size_t i = from; i < from + count; ++i)
    if (!pred(static_cast<unsigned char>(s[i]))) return false;
  return true;
}

struct SettingsError {
  std::string message;
};

class Reader {
 public:
  Reader(std::string file, const YAML::Node& ads) : file_(std::move(file)), ads_(ads) {}

  YAML::Node At(const std::string& dotted) const {
    // reset(), not `=`: assigning a yaml-cpp node writes into the tree it refers to.
    YAML::Node n;
    n.reset(ads_);
    std::size_t start = 0;
    while (start <= dotted.size()) {
      const std::size_t dot = dotted.find('.', start);
      const std::string key = dotted.substr(start, dot == std::string::npos ? std::string::npos : dot - start);
      // IsMap is asked first because indexing a scalar throws yaml-cpp's own exception, which
      // LoadAdSettings does not catch. On failure n is still the last node found, so the error
      // gives the line of the parent.
      if (!n.IsMap() || !n[key]) Fail(n, "ads." + dotted + " is missing");
      n.reset(n[key]);
      if (dot == std::string::npos) break;
      start = dot + 1;
    }
    return n;
  }
  std::string Id(const std::string& key, bool (*valid)(const std::string&), const char* form) const {
    const YAML::Node n = At(key);
    // A map or list at this key becomes an empty string, which the format check then rejects with
    // the usual message.
    std::string v = n.IsScalar() ? n.Scalar() : std::string();
    if (!valid(v)) Fail(n, "ads." + key + " \"" + v + "\" is not " + form);
    return v;
  }
  template <class T>
  T Value(const std::string& key, const char* what) const {
    const YAML::Node n = At(key);
    try {
      return n.as<T>();
    } catch (const YAML::Exception&) {
      Fail(n, "ads." + key + " is not " + what);
    }
  }
  [[noreturn]] void Fail(const YAML::Node& at, const std::string& message) const {
    throw SettingsError{file_ + ":" + std::to_string(at.Mark().line + 1) + ": " + message};
  }

 private:
  std::string file_;
  YAML::Node ads_;
};

constexpr const char* kUnitForm = "an ad unit id (ca-app-pub-, 16 digits, /, 10 digits)";
constexpr const char* kVideoForm = "a video-ad id (a letter and 32 hexadecimal digits)";

}  // namespace

bool IsAdUnitId(const std::string& s) {
  static const std::string prefix = "ca-app-pub-";
  // The total is 11 + 16 + 1 + 10 = 38 characters, with the slash at index 27. The exact length
  // rules out trailing text.
  return s.size() == prefix.size() + 16 + 1 + 10 && s.rfind(prefix, 0) == 0 && AllOf(s, prefix.size(), 16, isdigit) &&
         s[prefix.size() + 16] == '/' && AllOf(s, prefix.size() + 17, 10, isdigit);
}

bool IsVideoAdId(const std::string& s) {
  return s.size() == 33 && std::isalpha(static_cast<unsigned char>(s[0])) && AllOf(s, 1, 32, isxdigit);
}

std::optional<AdSettings> LoadAdSettings(const std::string& file, std::string* error) {
  const auto ads = host::LoadSettingsSection(file, "ads", "the ad unit ids", error);
  if (!ads) return std::nullopt;
  const Reader r(file, *ads);
  try {
    AdSettings s;
    s.top.android = r.Id("banners.top.android", IsAdUnitId, kUnitForm);
    s.top.ios = r.Id("banners.top.ios", IsAdUnitId, kUnitForm);
    s.bottom.android = r.Id("banners.bottom.android", IsAdUnitId, kUnitForm);
    s.bottom.ios = r.Id("banners.bottom.ios", IsAdUnitId, kUnitForm);
    s.resume_interstitial = r.Id("interstitials.resume", IsAdUnitId, kUnitForm);
    s.opening_interstitial = r.Id("interstitials.opening", IsAdUnitId, kUnitForm);
    s.video_media_id = r.Id("video.media_id", IsVideoAdId, kVideoForm);
    s.video_zone_id = r.Id("video.zone_id", IsVideoAdId, kVideoForm);
    s.fill = r.Value<bool>("test_service.fill", "true or false");
    s.load_seconds = r.Value<double>("test_service.load_seconds", "a number of seconds");
    s.video_seconds = r.Value<double>("test_service.video_seconds", "a number of seconds");
    // Written as a negated >= so that NaN, which YAML can spell, is rejected along with negative
    // numbers.
    if (!(s.load_seconds >= 0) || !(s.video_seconds >= 0))
      r.Fail(r.At("test_service"), "ads.test_service times must not be negative");
    return s;
  } catch (const SettingsError& e) {
    *error = e.message;
    return std::nullopt;
  }
}

const AdSettings& AdSettingsFor(const std::string& content_dir, std::string* error) {
  struct Loaded {
    AdSettings settings;
    std::string error;
  };
  static std::map<std::string, Loaded> cache;
  auto it = cache.find(content_dir);
  if (it == cache.end()) {
    // A failed load is cached as well, with its message, so correcting the file has no effect
    // until the next run. Map entries do not move when others are added, so returned references
    // stay valid.
    Loaded l;
    if (auto s = LoadAdSettings(content_dir + "/settings.yaml", &l.error))
      l.settings = std::move(*s);
    else
      l.settings.fill = false;
    it = cache.emplace(content_dir, std::move(l)).first;
  }
  if (error) *error = it->second.error;
  return it->second.settings;
}

}  // namespace tobira
