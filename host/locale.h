// What the desktop tells the game about its player and machine: the system language from
// the player's locale settings (or a tag given on the command line), and the device model.
// The classifier is shared by the command line, the runner's `language` and the startup.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "host/system.h"

namespace host {

// The language a locale or language tag names: "ja_JP.UTF-8", "ko", "zh-Hant", "zh_TW",
// "zh_Hant_TW", "fr_FR@euro". Traditional Chinese is a Hant script, or one of the regions
// TW, HK and MO when no script is given; "C" and "POSIX" are English.
[[nodiscard]] Language LanguageFromTag(std::string_view tag);

// A short English name of a language ("Japanese", "Traditional Chinese") for answers and logs.
[[nodiscard]] const char* LanguageName(Language language);

// Reads one environment variable; empty or unset answers nothing.
using EnvironmentReader = std::function<std::optional<std::string>(const char* name)>;
[[nodiscard]] EnvironmentReader ProcessEnvironment();

// The tag of the player's message locale, as gettext chooses it: the first of LC_ALL,
// LC_MESSAGES and LANG that is set; unless that locale is "C" or "POSIX", the first entry of
// the colon-separated LANGUAGE list wins over it. Nothing set at all is "C".
[[nodiscard]] std::string SystemLocaleTag(const EnvironmentReader& env);

struct SystemLanguage {
  Language language;
  std::string tag;
};
[[nodiscard]] SystemLanguage SystemLanguageFromEnvironment(const EnvironmentReader& env = ProcessEnvironment());

// The machine's product name from the firmware (DMI), trimmed; empty when the file is
// missing or unreadable (containers, some boards), which no model test matches.
inline constexpr const char* kDmiProductNameFile = "/sys/class/dmi/id/product_name";
[[nodiscard]] std::string ReadDeviceModel(const std::string& file = kDmiProductNameFile);

}  // namespace host
