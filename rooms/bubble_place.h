// Where the room's remark bubble goes: near the spot that refused, clear of the controls a
// player needs next (the arrows, the menu button, the item bar, a lock's wheels), and on the
// canvas. A pure rule over rectangles, so it can be tested without a scene.
#pragma once

#include <vector>

#include "host/geometry.h"

namespace tobira {

struct BubbleGround {
  host::Rect spot;                       // the control that was tapped
  host::Vec2 size;                       // the bubble's
  bool below_first = false;              // a lock's answer: the wheels above stay in sight
  std::vector<host::Rect> keep_clear;    // never covered while any place avoids them
  std::vector<host::Rect> rather_clear;  // the view's other spots: covered as little as may be
  host::Rect canvas = host::CanvasRect();
  host::Rect view;  // the room's view (empty: none); the bubble keeps within its sides where it fits
};

// The bubble's top-left corner (canvas space, y down). Tried in order: beside the spot on its
// preferred side, then the other, then just past each control to keep clear; the first that
// covers none of keep_clear wins, the least covering of rather_clear among those, the
// nearest to the spot between equals. With no such place, the least covering of keep_clear.
[[nodiscard]] host::Vec2 PlaceBubble(const BubbleGround& ground);

}  // namespace tobira
