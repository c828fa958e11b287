/*
 * Turns the YAML list of sounds into an indexed effect list and a keyed music table. Of loads a
 * folder's manifest through Load on first use and keeps it until the process ends; Music and
 * ResolveClip then answer from that data without touching the disk.
 */
#include "host/sound_manifest.h"

#include "host/data_file.h"

#include <yaml-cpp/yaml.h>

#include <memory>

namespace host {

std::optional<SoundManifest> SoundManifest::Load(const std::string& content_dir, std::string* error) {
  const std::string path = content_dir + "/sounds/manifest.yaml";
  SoundManifest m;
  try {
    const auto loaded = LoadYamlFile(path, kMaxSettingsFileBytes, error);
    if (!loaded) return std::nullopt;
    const YAML::Node& doc = *loaded;
    const YAML::Node effects = doc["effects"];
    if (!effects || !effects.IsSequence()) {
      *error = path + ": needs a list \"effects\"";
      return std::nullopt;
    }
    for (const auto& e : effects) {
      const int number = e["number"].as<int>();
      // The number must equal the count of entries read so far, so a sound number is also its
      // index in `effects_`: the third entry must say 2, and a gap or duplicate fails the load.
      if (number != static_cast<int>(m.effects_.size())) {
        *error = path + ":" + std::to_string(e.Mark().line + 1) + ": expected sound number " +
                 std::to_string(m.effects_.size()) + ", found " + std::to_string(number);
        return std::nullopt;
      }
      m.effects_.push_back({e["file"].as<std::string>(), e["description"].as<std::string>(""), false});
    }
    if (const YAML::Node music = doc["music"]) {
      for (const auto& kv : music)
        m.music_[kv.first.as<std::string>()] = {kv.second["file"].as<std::string>(),
                                                kv.second["description"].as<std::string>(""),
                                                kv.second["loop"].as<bool>(false)};
    }
  } catch (const YAML::Exception& e) {
    *error = path + ":" + std::to_string(e.mark.line + 1) + ": " + e.msg;
    return std::nullopt;
  }
  return m;
}

const SoundManifest& SoundManifest::Of(const std::string& content_dir) {
  static std::map<std::string, std::unique_ptr<SoundManifest>> cache;
  auto& slot = cache[content_dir];
  // A failed load fills the slot too, with an empty manifest and its error, so a bad file is not
  // read again.
  if (!slot) {
    std::string error;
    auto loaded = Load(content_dir, &error);
    slot = std::make_unique<SoundManifest>(loaded ? std::move(*loaded) : SoundManifest{});
    slot->load_error_ = error;
  }
  return *slot;
}

const SoundEntry* SoundManifest::Music(const std::string& key) const {
  auto it = music_.find(key);
  return it == music_.end() ? nullptr : &it->second;
}

std::string SoundManifest::ResolveClip(const std::string& clip) const {
  // A key is what follows the six characters of "music:"; an unknown one gives an empty string.
  if (clip.rfind("music:", 0) != 0) return clip;
  const SoundEntry* e = Music(clip.substr(6));
  return e ? e->file : std::string();
}

}  // namespace host
