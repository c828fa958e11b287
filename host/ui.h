// The UI parts a scene object may carry: image, text label, button, slider, dropdown,
// mask and audio source. Plain data edited by the game; the engine hit-tests and draws them.
#pragma once

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "host/geometry.h"
#include "host/handle.h"

namespace host {

class Component;
class SceneObject;

// A control's binding to a named operation, resolved when the scene loads.
struct Binding {
  std::string type;  // "Moves"
  std::string op;    // "STAGE002"
  Handle<Component> target;
  const std::function<void(Component&)>* handler = nullptr;  // owned by the registry
  [[nodiscard]] std::string label() const { return type + "." + op; }
};

struct Image {
  std::string picture;  // path under content/pictures, or an absolute path, or "standin:TEXT"
  bool enabled = true;
  Color color{};
  bool raycast = true;   // blocks taps to what lies under it
  bool nearest = false;  // scale with nearest-neighbour filtering (small pixel-art pictures)
};

enum class Align { Left, Center, Right };

struct Text {
  std::string text;
  int font_size = 48;
  Color color{0.1F, 0.1F, 0.1F, 1};
  Align align = Align::Center;
  bool bold = false;
  // Canvas units kept clear inside the box at the left and right and at the top and bottom,
  // so that text set on a picture (a speech bubble's rounded rim) stays off its edge.
  float inset_x = 0, inset_y = 0;
  // What the player reads in place of `text` when set (a country's name in the player's
  // language); rules and the runner read `text`.
  std::string shown;
  [[nodiscard]] const std::string& drawn() const { return shown.empty() ? text : shown; }
  // The part of the object's rectangle the text is set in.
  [[nodiscard]] Rect Box(const Rect& r) const {
    return {r.x + inset_x, r.y + inset_y, std::max(0.0F, r.w - 2 * inset_x), std::max(0.0F, r.h - 2 * inset_y)};
  }
};

struct Button {
  std::vector<Binding> on_click;
};

struct Slider {
  float value = 1, min = 0, max = 1;
  std::vector<Binding> on_change;
};

struct DropdownOption {
  std::string text;
  std::string picture;
  std::string shown;  // drawn in place of `text` when set, in the list and the caption
};

// A list a player opens, scrolls and picks from. `caption` shows the chosen option's text
// (and `caption_image` its picture), as a dropdown's own caption does.
struct Dropdown {
  std::vector<DropdownOption> options;
  int value = 0;
  Handle<SceneObject> caption;
  Handle<SceneObject> caption_image;
  std::function<void(int)> listener;  // the change listener a component registers
  bool open = false;
  float scroll = 0;      // first visible row, in rows, while open
  int visible_rows = 7;  // rows shown at once while open
  float row_height = 110;
};

struct AudioSource {
  std::string clip;  // path under content/sounds
  float volume = 1;
  bool loop = true;
  bool playing = false;
  int id = 0;  // the backend's handle for this source; assigned by the engine
};

}  // namespace host
