// The one list of the game's sounds: content/sounds/manifest.yaml maps each sound number to
// its clip and names the music of each scene. The effect player's clip table and every
// music source ("music:title" in a scene file) are filled from it.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace host {

struct SoundEntry {
  std::string file;  // path under content/sounds
  std::string description;
  bool loop = false;
};

class SoundManifest {
 public:
  // Reads content_dir/sounds/manifest.yaml; on a fault returns nothing and says why in `error`.
  static std::optional<SoundManifest> Load(const std::string& content_dir, std::string* error);
  // The manifest of the content folder, read once; empty (and logged once) if unreadable.
  static const SoundManifest& Of(const std::string& content_dir);

  [[nodiscard]] const std::vector<SoundEntry>& effects() const { return effects_; }
  [[nodiscard]] const std::map<std::string, SoundEntry>& music() const { return music_; }
  [[nodiscard]] const SoundEntry* Music(const std::string& key) const;
  [[nodiscard]] const std::string& load_error() const { return load_error_; }

  // "music:KEY" names a manifest entry; any other clip is a path under content/sounds.
  [[nodiscard]] std::string ResolveClip(const std::string& clip) const;

 private:
  std::vector<SoundEntry> effects_;
  std::map<std::string, SoundEntry> music_;
  std::string load_error_;
};

}  // namespace host
