/*
 * Reads the player's locale and the machine's model afresh on each call, keeping nothing between
 * calls; the locale goes through a passed-in reader, so a caller can supply other variables.
 */
#include "platform/desktop/desktop_facts.h"

#include <cctype>
#include <cstdlib>
#include <sstream>

#include "host/data_file.h"

namespace platform {

EnvironmentReader ProcessEnvironment() {
  return [](const char* name) -> std::optional<std::string> {
    const char* v = std::getenv(name);
    if (!v || !*v) return std::nullopt;
    return std::string(v);
  };
}

std::string SystemLocaleTag(const EnvironmentReader& env) {
  std::string locale = "C";
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    if (auto v = env(name)) {
      locale = *v;
      break;
    }
  }
  if (host::IsPosixLocale(locale)) return locale;
  // With LANG=de_DE.UTF-8 and LANGUAGE=":fr:en" the empty entry is skipped and "fr" wins.
  if (auto list = env("LANGUAGE")) {
    std::stringstream in(*list);
    for (std::string entry; std::getline(in, entry, ':');)
      if (!entry.empty()) return entry;
  }
  return locale;
}

host::SystemLanguage SystemLanguageFromEnvironment(const EnvironmentReader& env) {
  std::string tag = SystemLocaleTag(env);
  // Braces evaluate left to right, so the tag is read before it is moved away.
  return {host::LanguageFromTag(tag), std::move(tag)};
}

std::string ReadDeviceModel(const std::string& file) {
  std::string why;
  const auto text = host::ReadDataFile(file, host::kMaxSettingsFileBytes, &why);
  if (!text) return {};
  // Without a newline, find gives npos and the whole text is kept.
  std::string name = text->substr(0, text->find('\n'));
  // isspace is undefined for negative values, which bytes above 127 become where char is signed.
  const auto is_space = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
  while (!name.empty() && is_space(name.back())) name.pop_back();
  std::size_t start = 0;
  while (start < name.size() && is_space(name[start])) ++start;
  return name.substr(start);
}

}  // namespace platform
