#include "platform/sdl/window_icon.h"

#include <SDL_image.h>

#include "host/data_file.h"

namespace platform {

namespace {
constexpr std::size_t kMaxIconSvgBytes = std::size_t{1} << 20;
}

SDL_Surface* DrawIcon(const std::string& svg_path, int size, std::string* error) {
  const auto svg = host::ReadDataFile(svg_path, kMaxIconSvgBytes, error);
  if (!svg) return nullptr;
  // Rasterised as tall as the square (a zero side keeps the picture's proportions; the door
  // is taller than wide, so once), or as wide when that comes out wider, and centred on a
  // transparent square.
  auto load = [&](int w, int h) {
    SDL_RWops* rw = SDL_RWFromConstMem(svg->data(), static_cast<int>(svg->size()));
    SDL_Surface* s = rw ? IMG_LoadSizedSVG_RW(rw, w, h) : nullptr;
    if (rw) SDL_RWclose(rw);
    return s;
  };
  SDL_Surface* door = load(0, size);
  if (door && door->w > size) {
    SDL_FreeSurface(door);
    door = load(size, 0);
  }
  SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormat(0, size, size, 32, SDL_PIXELFORMAT_RGBA32);
  if (!door || !icon) {
    *error = svg_path + ": cannot draw the icon: " + SDL_GetError();
    if (door) SDL_FreeSurface(door);
    if (icon) SDL_FreeSurface(icon);
    return nullptr;
  }
  SDL_FillRect(icon, nullptr, SDL_MapRGBA(icon->format, 0, 0, 0, 0));
  SDL_SetSurfaceBlendMode(door, SDL_BLENDMODE_NONE);
  SDL_Rect at{(size - door->w) / 2, (size - door->h) / 2, door->w, door->h};
  SDL_BlitSurface(door, nullptr, icon, &at);
  SDL_FreeSurface(door);
  return icon;
}

}  // namespace platform
