// One section of the app's settings file (content/settings.yaml), parsed, or an error that
// names the file and line. The game reads its link and ad settings through it.
#pragma once

#include <yaml-cpp/yaml.h>

#include <optional>
#include <string>

namespace host {

// `holds` says what the section is for, so a missing file reads as a clear message:
// "content/settings.yaml: missing or unreadable (it holds the ad unit ids under `ads:`)".
std::optional<YAML::Node> LoadSettingsSection(const std::string& file, const std::string& section,
                                              const std::string& holds, std::string* error);

}  // namespace host
