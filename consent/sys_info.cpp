/*
 * Turns full-screen mode off at scene start when the device's model name contains a listed model,
 * so extra text around the name does not prevent a match.
 */
#include "consent/sys_info.h"

#include "host/engine.h"

namespace tobira {

bool RunsWindowed(std::string_view device_model) {
  for (std::string_view m : kWindowedModels)
    if (device_model.find(m) != std::string_view::npos) return true;
  return false;
}

void SysInfo::Start() {
  if (RunsWindowed(engine().system().device_model())) engine().system().SetFullscreen(false);
}

void RegisterSysInfo(host::Registry& r) {
  r.Register<SysInfo>(SysInfo::kTypeName, "leaves full-screen mode on the two phone models that need it");
}

}  // namespace tobira
