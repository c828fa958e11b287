// The window backend, when this build has one.
#pragma once

#include <memory>
#include <string>

#include "app/options.h"
#include "host/backend.h"

namespace platform {

// Opens the window; nothing and a reason when it cannot.
std::unique_ptr<host::Backend> MakeWindowBackend(const tobira::Options& options, std::string* error);

}  // namespace platform
