// The player's language as the game sees it: a locale or language tag classified, and the
// interface through which a platform tells the language and the device model at start (the
// desktop's readers are platform/desktop). The classifier is shared by the command line,
// the runner's `language` and the startup.
#pragma once

#include <string>
#include <string_view>

#include "host/system.h"

namespace host {

// A locale or language tag's parts, lower case: "zh_Hant_TW.UTF-8" -> {"zh", "hant", "tw"}.
// The encoding and the modifier are no part of it; script and region are "" where absent.
struct LocaleParts {
  std::string language, script, region;
};
[[nodiscard]] LocaleParts SplitLocaleTag(std::string_view tag);

// The language a locale or language tag names: "ja_JP.UTF-8", "ko", "zh-Hant", "zh_TW",
// "zh_Hant_TW", "fr_FR@euro". Traditional Chinese is a Hant script, or one of the regions
// TW, HK and MO when no script is given; "C" and "POSIX" are English.
[[nodiscard]] Language LanguageFromTag(std::string_view tag);

// True for the "C" and "POSIX" locales (with any encoding or modifier) and an empty tag.
[[nodiscard]] bool IsPosixLocale(std::string_view tag);

// A short English name of a language ("Japanese", "Traditional Chinese") for answers and logs.
[[nodiscard]] const char* LanguageName(Language language);

struct SystemLanguage {
  Language language;
  std::string tag;
};

// What the platform says about the player and the machine, read once at start.
class SystemFacts {
 public:
  virtual ~SystemFacts() = default;
  // The player's language and the tag it came from.
  [[nodiscard]] virtual SystemLanguage PlayerLanguage() const = 0;
  // The device's model name; empty when the platform cannot tell.
  [[nodiscard]] virtual std::string DeviceModel() const = 0;
};

}  // namespace host
