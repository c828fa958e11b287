// The player's text size, normal or large: kept in the store under "text_size" (0 normal,
// 1 large; absent reads as normal) and applied to every label the engine draws. The menu's
// text-size control switches between the two; each scene that carries this component puts
// the stored choice in force when it opens.
#pragma once

#include "host/component.h"
#include "host/registry.h"

namespace tobira {

class TextSize : public host::Component {
 public:
  static constexpr const char* kTypeName = "TextSize";
  static constexpr const char* kKey = "text_size";
  static constexpr float kLargeScale = 1.3F;
  static constexpr int kSound = 8;

  void Awake() override;
  // Normal to large and back; the choice is stored and every label follows at once.
  void ToggleTextSize();
};

// The scale a stored choice stands for; a value other than 0 or 1 is logged and read as normal.
[[nodiscard]] float TextScaleFor(host::Engine& engine, int stored);

void RegisterTextSize(host::Registry& r);

}  // namespace tobira
