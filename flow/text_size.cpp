/*
 * Turns the stored text-size choice into a scale and sets it on the engine, when the component
 * wakes and again on each toggle.
 */
#include "flow/text_size.h"

#include <string>

#include "audio/audio_manager.h"
#include "host/engine.h"

namespace tobira {

float TextScaleFor(host::Engine& engine, int stored) {
  if (stored == 1) return TextSize::kLargeScale;
  if (stored != 0)
    engine.log().Error(std::string("text size: ") + TextSize::kKey + " holds " + std::to_string(stored) +
                       ", not 0 (normal) or 1 (large); labels keep their normal size");
  return 1.0F;
}

void TextSize::Awake() { engine().set_text_scale(TextScaleFor(engine(), engine().store().GetInt(kKey, 0))); }

void TextSize::ToggleTextSize() {
  // The scale in force decides the direction, not the stored number: a stored 5 shows as normal,
  // so the next toggle stores 1 and enlarges.
  const bool large = engine().text_scale() == 1.0F;
  engine().store().SetInt(kKey, large ? 1 : 0);
  engine().set_text_scale(large ? kLargeScale : 1.0F);
  PlaySE(kSound);
}

void RegisterTextSize(host::Registry& r) {
  r.Register<TextSize>(TextSize::kTypeName, "the player's text size, normal or large, for every label")
      .op("ToggleTextSize", &TextSize::ToggleTextSize, "text size: normal to large and back, stored, sound 8")
      .uses({"AudioManager"});
}

}  // namespace tobira
