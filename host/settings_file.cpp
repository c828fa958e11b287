/*
 * Cuts one named map out of a settings file: read the text, parse it, look up the section. Each
 * step that fails returns nothing and leaves its reason in `error`.
 */
#include "host/settings_file.h"

#include "host/data_file.h"

namespace host {

std::optional<YAML::Node> LoadSettingsSection(const std::string& file, const std::string& section,
                                              const std::string& holds, std::string* error) {
  const auto text = ReadDataFile(file, kMaxSettingsFileBytes, error);
  if (!text) {
    *error += " (it holds " + holds + " under `" + section + ":`)";
    return std::nullopt;
  }
  YamlFault fault;
  const auto parsed = ParseYaml(*text, &fault);
  if (!parsed) {
    *error = file + ":" + std::to_string(fault.line) + ": " + fault.message;
    return std::nullopt;
  }
  const YAML::Node& doc = *parsed;
  // A const lookup: yaml-cpp's non-const operator[] would add the key to the document.
  const YAML::Node node = static_cast<const YAML::Node&>(doc)[section];
  // An empty `ads:` parses as null, not as a map, so it is reported as missing just like an absent
  // key.
  if (!doc.IsMap() || !node || !node.IsMap()) {
    *error = file + ": the `" + section + ":` map is missing";
    return std::nullopt;
  }
  return node;
}

}  // namespace host
