// What a desktop machine says about its player and itself: the message locale from the
// environment, as gettext reads it, and the product name from the firmware (DMI). Plain
// files and variables, no window: the headless game reads them too.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "host/locale.h"

namespace platform {

// Reads one environment variable; empty or unset answers nothing.
using EnvironmentReader = std::function<std::optional<std::string>(const char* name)>;
[[nodiscard]] EnvironmentReader ProcessEnvironment();

// The tag of the player's message locale, as gettext chooses it: the first of LC_ALL,
// LC_MESSAGES and LANG that is set; unless that locale is "C" or "POSIX", the first entry of
// the colon-separated LANGUAGE list wins over it. Nothing set at all is "C".
[[nodiscard]] std::string SystemLocaleTag(const EnvironmentReader& env);

[[nodiscard]] host::SystemLanguage SystemLanguageFromEnvironment(const EnvironmentReader& env = ProcessEnvironment());

// The machine's product name from the firmware (DMI), trimmed; empty when the file is
// missing or unreadable (containers, some boards), which no model test matches.
inline constexpr const char* kDmiProductNameFile = "/sys/class/dmi/id/product_name";
[[nodiscard]] std::string ReadDeviceModel(const std::string& file = kDmiProductNameFile);

class DesktopFacts : public host::SystemFacts {
 public:
  explicit DesktopFacts(EnvironmentReader env = ProcessEnvironment(), std::string dmi_file = kDmiProductNameFile)
      : env_(std::move(env)), dmi_file_(std::move(dmi_file)) {}
  [[nodiscard]] host::SystemLanguage PlayerLanguage() const override { return SystemLanguageFromEnvironment(env_); }
  [[nodiscard]] std::string DeviceModel() const override { return ReadDeviceModel(dmi_file_); }

 private:
  EnvironmentReader env_;
  std::string dmi_file_;
};

}  // namespace platform
