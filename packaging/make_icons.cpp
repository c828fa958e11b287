// tobira_make_icons PICTURES OUT_DIR SIZE...
// Draws the game's icon (platform/sdl/window_icon.h) from the content's PICTURES folder at
// each SIZE into OUT_DIR/hicolor/SIZExSIZE/apps/tobira.png, the layout of the desktop's icon
// theme. Exits 1 naming what could not be made.
#include <SDL_image.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/sdl/window_icon.h"

int main(int argc, char** argv) {
  if (argc < 4) {
    std::fprintf(stderr, "usage: %s PICTURES OUT_DIR SIZE...\n", argv[0]);
    return 2;
  }
  const std::string svg = std::string(argv[1]) + "/" + platform::kIconPicture;
  int failed = 0;
  for (int i = 3; i < argc; ++i) {
    char* end = nullptr;
    const long size = std::strtol(argv[i], &end, 10);
    if (*end != '\0' || size < 1 || size > 4096) {
      std::fprintf(stderr, "tobira_make_icons: %s is not a size in pixels\n", argv[i]);
      return 2;
    }
    const std::string name = std::to_string(size) + "x" + std::to_string(size);
    const std::filesystem::path dir = std::filesystem::path(argv[2]) / "hicolor" / name / "apps";
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    std::string error;
    SDL_Surface* icon = platform::DrawIcon(svg, static_cast<int>(size), &error);
    const std::string out = (dir / "tobira.png").string();
    if (!icon || IMG_SavePNG(icon, out.c_str()) != 0) {
      std::fprintf(stderr, "tobira_make_icons: %s: %s\n", out.c_str(), icon ? IMG_GetError() : error.c_str());
      ++failed;
    }
    if (icon) SDL_FreeSurface(icon);
  }
  return failed == 0 ? 0 : 1;
}
