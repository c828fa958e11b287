// What changed on screen between two frames: each frame's display list is kept as plain
// values, and the area to draw again is the union of the places of the items that differ
// (where they were and where they are). A spinner turning on a still screen redraws its
// own square, not the whole window.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "host/display_list.h"

namespace platform {

class DamageTracker {
 public:
  // The canvas area that differs from the last frame given; the whole canvas when the
  // lists differ in length or order; nothing when they match.
  std::optional<host::Rect> Update(const host::DisplayList& list);
  // Forget the last frame: the next Update answers the whole canvas.
  void Reset() { valid_ = false; }

  // The canvas area an item can touch when drawn.
  static host::Rect Bounds(const host::DrawItem& item);

 private:
  struct Drawn {
    host::DrawItem::Kind kind;
    host::Rect rect, clip;
    float rotation;
    host::Color color;
    std::string picture, text;
    int font_size;
    bool bold;
    int align;
    int texture_version;
    const host::Texture* texture;
    bool operator==(const Drawn&) const = default;
  };
  static Drawn Capture(const host::DrawItem& item);

  std::vector<Drawn> last_;
  bool valid_ = false;
};

}  // namespace platform
