// What one frame draws, in order, as the engine computed it from the scene graph and the
// overlay pass. Both backends take the same list: the window draws it, headless keeps it
// for tests, so the two cannot disagree about what is on screen.
#pragma once

#include <string>
#include <vector>

#include "host/geometry.h"
#include "host/texture.h"
#include "host/ui.h"

namespace host {

struct DrawItem {
  enum class Kind { Picture, Label, Fill, Outline, Texture };
  Kind kind = Kind::Fill;
  Rect rect;           // canvas space, origin top-left
  Rect clip;           // the visible part is rect ∩ clip
  float rotation = 0;  // degrees, counter-clockwise on screen
  Color color{};
  const std::string* picture = nullptr;  // Picture
  bool nearest = false;                  // Picture: nearest-neighbour scaling
  const Text* text = nullptr;            // Label
  std::string label;                     // Label drawn by the engine itself (dropdown rows)
  int font_size = 0;                     // Label: the size drawn, the player's text size applied
  const Texture* texture = nullptr;      // Texture
};

struct DisplayList {
  std::vector<DrawItem> items;
  void clear() { items.clear(); }
};

}  // namespace host
