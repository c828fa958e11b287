/*
 * Turns the links section of a settings file into a LinkSettings, driven by a table that pairs
 * each key with the member it fills. LoadLinkSettings stops at the first bad entry and returns
 * nothing, while LinksFor keeps one result per folder, good or failed, and hands out references to
 * it.
 */
#include "flow/link_settings.h"

#include <map>

#include "host/settings_file.h"
#include "host/system.h"

namespace tobira {

namespace {

struct LinkKey {
  const char* key;  // under `links:`, dotted for nested maps
  std::string LinkSettings::*field;
};

constexpr LinkKey kLinkKeys[] = {
    {"privacy_policy.ja", &LinkSettings::privacy_policy_ja},
    {"privacy_policy.en", &LinkSettings::privacy_policy_en},
    {"forum", &LinkSettings::forum},
    {"video", &LinkSettings::video},
    {"twitter", &LinkSettings::twitter},
    {"facebook", &LinkSettings::facebook},
    {"developer_apps", &LinkSettings::developer_apps},
    {"review", &LinkSettings::review},
};

std::string Where(const std::string& file, const YAML::Node& n) {
  return file + ":" + std::to_string(n.Mark().line + 1) + ": ";
}

}  // namespace

std::optional<LinkSettings> LoadLinkSettings(const std::string& file, std::string* error) {
  const auto section = host::LoadSettingsSection(file, "links", "the web addresses the game opens", error);
  if (!section) return std::nullopt;
  const YAML::Node& links = *section;
  LinkSettings out;
  for (const LinkKey& k : kLinkKeys) {
    const std::string dotted = k.key;
    // "privacy_policy.ja" splits into parent "privacy_policy" and leaf "ja"; "forum" has no dot
    // and is looked up in the section itself.
    const auto dot = dotted.find('.');
    // Const lookups only: yaml-cpp's assignment would write into the document.
    const YAML::Node parent = dot == std::string::npos ? links : links[dotted.substr(0, dot)];
    const std::string leaf = dot == std::string::npos ? dotted : dotted.substr(dot + 1);
    // The order matters: yaml-cpp throws when a missing node is asked for its type or a scalar is
    // indexed by key.
    if (!parent || !parent.IsMap() || !parent[leaf]) {
      *error = Where(file, parent && parent.IsMap() ? parent : links) + "links." + dotted + " is missing";
      return std::nullopt;
    }
    const YAML::Node n = parent[leaf];
    const std::string url = n.IsScalar() ? n.Scalar() : std::string();
    if (!host::IsWebAddress(url)) {
      *error = Where(file, n) + "links." + dotted + " \"" + url + "\" is not an http or https address";
      return std::nullopt;
    }
    out.*k.field = url;
  }
  return out;
}

const LinkSettings& LinksFor(const std::string& content_dir, std::string* log_line) {
  struct Entry {
    LinkSettings links;
    std::string error;
    bool reported = false;
  };
  // Map entries stay put when others are added, so returned references remain valid.
  static std::map<std::string, Entry> cache;
  // A failed load is kept as well, so the file is not read again for that folder.
  auto [it, fresh] = cache.try_emplace(content_dir);
  if (fresh) {
    if (auto links = LoadLinkSettings(content_dir + "/settings.yaml", &it->second.error)) it->second.links = *links;
  }
  // A call without log_line leaves the error unreported for a later caller that passes one.
  if (!it->second.error.empty() && !it->second.reported && log_line) {
    *log_line = it->second.error;
    it->second.reported = true;
  }
  return it->second.links;
}

}  // namespace tobira
