// What a window backend is opened with: the few choices of the command line it needs, told
// by the program that opens it, so that no backend reads a program's options.
#pragma once

#include <string>

namespace host {

struct WindowConfig {
  std::string content_dir;  // the game's content: the icon, the pictures, the sounds
  bool fullscreen = false;
  // Driven by a script: the script's `online` and `offline` decide reachability, not the network.
  bool scripted = false;
};

}  // namespace host
