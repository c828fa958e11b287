#include "flow/fade_manager.h"

#include <algorithm>

#include "host/engine.h"

namespace tobira {

float FadeFraction(float elapsed, float interval) {
  if (!(interval > 0)) return 1.0F;
  return std::clamp(elapsed / interval, 0.0F, 1.0F);
}

void FadeManager::Awake() {
  if (Instance() != this) {
    engine().Destroy(*this);
    return;
  }
  engine().Keep(game_object());
  blackTexture = std::make_unique<host::Texture>(32, 32);
  blackTexture->SetPixel(0, 0, 255, 255, 255);
  blackTexture->Apply();
}

void FadeManager::OnGUI() {
  if (!isFading || !blackTexture) return;
  engine().DrawOverlayTexture({0, 0, host::kCanvasWidth, host::kCanvasHeight}, *blackTexture, {0, 0, 0, fadeAlpha});
}

void FadeManager::LoadLevel(const std::string& scene, float interval) {
  engine().StartRoutine(*this, TransScene(scene, interval));
}

host::Routine FadeManager::TransScene(std::string scene, float interval) {
  // A cut (interval 0) would otherwise draw one black frame between the scenes.
  const bool drawn = interval > 0;
  if (drawn) isFading = true;
  float elapsed = 0;
  // Fade out; equality included, so the last frame reaches full black when the time lands on it.
  while (elapsed <= interval) {
    if (drawn) fadeAlpha = 0 + (1 - 0) * FadeFraction(elapsed, interval);
    elapsed += engine().delta_time();
    co_yield host::kNextFrame;
  }
  // The load takes effect at the end of this frame, which is still drawn black.
  engine().RequestLoad(scene);
  elapsed = 0;
  while (elapsed <= interval) {
    if (drawn) fadeAlpha = 1 + (0 - 1) * FadeFraction(elapsed, interval);
    elapsed += engine().delta_time();
    co_yield host::kNextFrame;
  }
  // fadeAlpha keeps its last value; only the overlay stops.
  if (drawn) isFading = false;
}

void RegisterFadeManager(host::Registry& r) {
  r.Register<FadeManager>(FadeManager::kTypeName,
                          "every change of scene: fade to black, load, fade back; kept across scenes");
}

}  // namespace tobira
