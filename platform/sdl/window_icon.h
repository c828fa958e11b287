// The game's icon: the splash screen's door, drawn square. The window shows it, and the
// build makes the desktop's icon files from it the same way (packaging/make_icons.cpp).
#pragma once

#include <SDL.h>

#include <string>

namespace platform {

// The picture the icon is drawn from, under the content's pictures folder.
inline constexpr const char* kIconPicture = "flow/splash_door.svg";

// The icon at size x size pixels (RGBA, transparent around the door), from the SVG at
// `svg_path`; nothing, with `error` saying why, when it cannot be made. The caller frees it.
SDL_Surface* DrawIcon(const std::string& svg_path, int size, std::string* error);

}  // namespace platform
