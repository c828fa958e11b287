// Device adjustment: two phone models leave full-screen mode when a scene starts. The game
// never switches full-screen mode on.
#pragma once

#include <array>
#include <string_view>

#include "host/component.h"
#include "host/registry.h"

namespace tobira {

// Model names that run windowed, matched anywhere in the device model name, exact case.
inline constexpr std::array<std::string_view, 2> kWindowedModels = {"Google Pixel 3 XL", "Sharp AQUOS R2"};

// True when the device model name contains one of kWindowedModels.
[[nodiscard]] bool RunsWindowed(std::string_view device_model);

class SysInfo : public host::Component {
 public:
  static constexpr const char* kTypeName = "SysInfo";
  void Start() override;
};

void RegisterSysInfo(host::Registry& r);

}  // namespace tobira
