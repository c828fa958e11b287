// The parts of a rectangle that no opaque picture of the frame will cover: the only pixels
// a whole frame must clear first. Clearing the whole window costs as much as copying a
// full-screen picture, and a room frame is mostly covered by its view and its bars.
#pragma once

#include <SDL.h>

#include <vector>

namespace platform {

// `area` less every rectangle of `covers`, as rectangles that do not overlap.
std::vector<SDL_Rect> Uncovered(const SDL_Rect& area, const std::vector<SDL_Rect>& covers);

}  // namespace platform
