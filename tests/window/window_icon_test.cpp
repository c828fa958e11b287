// The game's icon, as the window shows it and the desktop's files carry it.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstddef>
#include <string>

#include "platform/sdl/window_icon.h"

namespace platform {
namespace {

Uint8 Alpha(SDL_Surface* s, int x, int y) {
  Uint32 pixel = 0;
  const auto offset = static_cast<std::ptrdiff_t>(y) * s->pitch + static_cast<std::ptrdiff_t>(x) * 4;
  SDL_memcpy(&pixel, static_cast<Uint8*>(s->pixels) + offset, 4);
  Uint8 r = 0, g = 0, b = 0, a = 0;
  SDL_GetRGBA(pixel, s->format, &r, &g, &b, &a);
  return a;
}

TEST(WindowIcon, TheDoorFillsASquareOfEverySizeTheDesktopAsksFor) {
  const std::string door = std::string(TOBIRA_CONTENT_DIR) + "/pictures/" + kIconPicture;
  for (int size : {16, 48, 512}) {
    std::string error;
    SDL_Surface* icon = DrawIcon(door, size, &error);
    ASSERT_NE(icon, nullptr) << size << ": " << error;
    EXPECT_EQ(icon->w, size);
    EXPECT_EQ(icon->h, size);
    // The door, taller than wide, stands in the middle: solid there, clear in the corners.
    EXPECT_EQ(Alpha(icon, size / 2, size / 2), 255) << size;
    EXPECT_EQ(Alpha(icon, 0, 0), 0) << size;
    EXPECT_EQ(Alpha(icon, size - 1, 0), 0) << size;
    SDL_FreeSurface(icon);
  }
}

TEST(WindowIcon, APictureThatIsNotThereIsNamed) {
  std::string error;
  EXPECT_EQ(DrawIcon("/nonexistent/door.svg", 64, &error), nullptr);
  EXPECT_NE(error.find("/nonexistent/door.svg"), std::string::npos) << error;
}

}  // namespace
}  // namespace platform
