// The opaque core of a picture: a rectangle through its middle whose pixels are all fully
// opaque. A frame copies it without blending and need not clear under it: a button, a bar's
// slot or a panel with rounded corners hides most of its rectangle as surely as a picture
// with no transparency at all, and blending a fully opaque pixel gives that pixel whatever
// lay under it.
#pragma once

#include <SDL.h>

namespace platform {

// In the surface's pixels: the larger of the band across the middle row's opaque run and
// the band down the middle column's, each as far as it stays opaque (for a rounded field,
// its rectangle less the corners' rows or columns). The whole surface when it has no alpha
// channel; empty when its middle pixel is not fully opaque or the surface is not 32-bit.
SDL_Rect OpaqueCore(const SDL_Surface* s);

}  // namespace platform
