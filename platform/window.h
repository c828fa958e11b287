// The window backend, when this build has one (platform/sdl/window_backend.cpp), or the
// stand-in that says there is none (platform/sdl/window_unavailable.cpp).
#pragma once

#include <memory>
#include <string>

#include "host/backend.h"
#include "host/window_config.h"

namespace platform {

// Opens the window; nothing and a reason when it cannot.
std::unique_ptr<host::Backend> MakeWindowBackend(const host::WindowConfig& config, std::string* error);

}  // namespace platform
