// Builds without SDL2 have no window; the runner still works with --headless.
#include "platform/window.h"

namespace platform {

std::unique_ptr<host::Backend> MakeWindowBackend(const host::WindowConfig& /*config*/, std::string* error) {
  *error = "this build has no window backend; run with --headless";
  return nullptr;
}

}  // namespace platform
