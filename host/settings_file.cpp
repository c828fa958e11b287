#include "host/settings_file.h"

namespace host {

std::optional<YAML::Node> LoadSettingsSection(const std::string& file, const std::string& section,
                                              const std::string& holds, std::string* error) {
  YAML::Node doc;
  try {
    doc = YAML::LoadFile(file);
  } catch (const YAML::BadFile&) {
    *error = file + ": missing or unreadable (it holds " + holds + " under `" + section + ":`)";
    return std::nullopt;
  } catch (const YAML::Exception& e) {
    *error = file + ":" + std::to_string(e.mark.line + 1) + ": " + e.msg;
    return std::nullopt;
  }
  // A const lookup: yaml-cpp's non-const operator[] would add the key to the document.
  const YAML::Node node = static_cast<const YAML::Node&>(doc)[section];
  if (!doc.IsMap() || !node || !node.IsMap()) {
    *error = file + ": the `" + section + ":` map is missing";
    return std::nullopt;
  }
  return node;
}

}  // namespace host
