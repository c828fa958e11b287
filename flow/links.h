// Opening one of the game's web pages: the address comes from the settings, the browser
// from the system service (http and https only).
#pragma once

#include <string>

#include "flow/link_settings.h"

namespace tobira {

// A page of the settings, e.g. OpenLink(&LinkSettings::forum).
void OpenLink(std::string LinkSettings::*page);

}  // namespace tobira
