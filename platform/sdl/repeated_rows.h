// Pictures with a long run of identical rows (a window's panel, a plain cover, a bare wall)
// are kept with that run as a single row and stretched back when drawn: a panel of
// 958 x 1246 pixels is held in a tenth of its bytes, a cover of one colour in one row.
#pragma once

#include <SDL.h>

namespace platform {

// Rows top .. top + count - 1 of a picture are all the same as row `top`. count 0: no run
// worth keeping once.
struct RepeatedRows {
  int top = 0;
  int count = 0;
  // Rows the picture has, held with the run as one row.
  [[nodiscard]] int HeldHeight(int height) const { return count > 1 ? height - (count - 1) : height; }
  // And back: the picture's own height from what is held.
  [[nodiscard]] int FullHeight(int held_height) const { return count > 1 ? held_height + (count - 1) : held_height; }
  bool operator==(const RepeatedRows&) const = default;
};

// The longest run of identical rows in a 32-bit surface, when holding it once saves at
// least `min_saved` rows; otherwise none.
RepeatedRows FindRepeatedRows(const SDL_Surface* s, int min_saved);

// A copy of `s` with the run held as one row (freeing `s`), or `s` itself when there is no
// run or no memory for the copy.
SDL_Surface* WithoutRepeats(SDL_Surface* s, RepeatedRows rows);

// Where a band of the full picture's rows [y, y + h) lies in what is held: the parts
// before, inside and after the run, each with the rows of the full picture it stands for.
struct HeldPart {
  int held_y, held_h;  // rows of the held picture
  int full_y, full_h;  // rows of the full picture they are drawn as
};
// Up to three parts, in order; returns how many.
int HeldParts(RepeatedRows rows, int y, int h, HeldPart out[3]);

}  // namespace platform
