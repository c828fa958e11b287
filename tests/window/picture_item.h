// A draw item that shows one picture, for the painter's tests.
#pragma once

#include <string>

#include "host/display_list.h"
#include "host/geometry.h"

namespace platform {

inline host::DrawItem Picture(const std::string* picture, host::Rect rect) {
  host::DrawItem item;
  item.kind = host::DrawItem::Kind::Picture;
  item.rect = rect;
  item.clip = host::CanvasRect();
  item.color = {1, 1, 1, 1};
  item.picture = picture;
  return item;
}

}  // namespace platform
