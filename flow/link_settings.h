// The web addresses of content/settings.yaml (its `links:` key): the privacy policy in
// Japanese and English, the pages the in-game link window opens and the ending links.
// The game opens them through SystemServices::OpenUrl; addresses never live in game code.
#pragma once

#include <optional>
#include <string>

namespace tobira {

struct LinkSettings {
  std::string privacy_policy_ja;
  std::string privacy_policy_en;
  std::string forum;           // the game's thread on a game-discussion forum
  std::string video;           // the game's video page
  std::string twitter;         // the maker's account (also offered by the endings)
  std::string facebook;        // the maker's page
  std::string developer_apps;  // the maker's other apps in the app store (also in the endings)
  std::string review;          // this app's store page, offered by the endings
};

// Reads the `links:` key of a settings file. Every address must be an http or https
// address; an error names the file, the line and the key.
std::optional<LinkSettings> LoadLinkSettings(const std::string& file, std::string* error);

// The links of content_dir/settings.yaml, read once per folder. On an error every address
// is empty (OpenUrl refuses it with a log line) and the reason is written to `log_line`
// the first time.
const LinkSettings& LinksFor(const std::string& content_dir, std::string* log_line = nullptr);

}  // namespace tobira
