// Pictures made ahead are held packed: their pixels compressed with zstd at its fastest
// ordinary level, in one pass into room that grows as it fills. The room's views, their walls and wood grained, pack to
// a quarter or a third of their size (0.85 to 1.25 MB at 1035 x 1840), and unpack straight into a texture in 4 to 6 ms,
// inside the frame that first draws them; held as textures, six views ahead took 21 MB at 1035 x 1840.
#pragma once

#include <SDL.h>

#include <cstddef>
#include <string>

#include "platform/sdl/repeated_rows.h"

namespace platform {

struct PackedPicture {
  std::string bytes;  // one zstd frame of the rows, each w * 4 bytes
  int w = 0, h = 0;   // as held (with its repeated rows once)
  Uint32 format = 0;  // a 32-bit SDL pixel format
  RepeatedRows rows;
  [[nodiscard]] bool empty() const { return bytes.empty(); }
};

// The pixels of a 32-bit surface packed; empty when it cannot be.
PackedPicture Pack(const SDL_Surface* s, RepeatedRows rows);

// A texture holding the packed picture, unpacked straight into its pixels; null when the
// renderer cannot make one or the bytes do not unpack to the picture (SDL_GetError says).
// `into`, when given, is a streaming texture of the picture's size and format to unpack
// into instead of a new one; it is the caller's no longer (destroyed on failure).
SDL_Texture* Unpack(SDL_Renderer* renderer, const PackedPicture& p, SDL_Texture* into = nullptr);

}  // namespace platform
