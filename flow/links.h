// Opening one of the game's web pages: the address comes from the settings, the browser
// from the system service (http and https only).
#pragma once

#include <string>

#include "host/settings.h"

namespace tobira {

// A page of the settings, e.g. OpenLink(&host::LinkSettings::forum).
void OpenLink(std::string host::LinkSettings::*page);

}  // namespace tobira
