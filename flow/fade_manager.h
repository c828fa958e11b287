// Every change of scene: fade to black over an interval, load, fade back over the same
// interval. The first FadeManager survives every load, so a transition started in one
// scene finishes in the next.
#pragma once

#include <memory>
#include <string>

#include "host/registry.h"
#include "host/routine.h"
#include "host/texture.h"
#include "state/persistent_singleton.h"

namespace tobira {

class FadeManager : public PersistentSingleton<FadeManager> {
 public:
  static constexpr const char* kTypeName = "FadeManager";

  void Awake() override;
  void OnGUI() override;

  // Starts a transition to `scene` and returns at once; two calls run two transitions.
  // An interval of 0 keeps the frames of a transition (one out, the load, one in) but
  // draws nothing: a cut, with no black frame between the scenes.
  void LoadLevel(const std::string& scene, float interval);

  [[nodiscard]] bool is_fading() const { return isFading; }
  [[nodiscard]] float fade_alpha() const { return fadeAlpha; }

 private:
  host::Routine TransScene(std::string scene, float interval);

  std::unique_ptr<host::Texture> blackTexture;
  float fadeAlpha = 0;
  bool isFading = false;
};

// The fraction of a half-transition done: elapsed / interval within 0..1, and 1 when the
// interval is 0 (never 0/0).
float FadeFraction(float elapsed, float interval);

void RegisterFadeManager(host::Registry& r);

}  // namespace tobira
