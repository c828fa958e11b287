// The window backend: one SDL2 window at phone proportions with the canvas letterboxed
// into it, the display list drawn each frame, clicks and touches as taps, keys, window and
// app events, sound, screenshots of the canvas, and frame pacing that idles when nothing moves.
#pragma once

#include <SDL.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>

#include "host/backend.h"
#include "host/window_config.h"
#include "platform/sdl/canvas_view.h"
#include "platform/sdl/damage.h"
#include "platform/sdl/desktop_system.h"
#include "platform/sdl/display_painter.h"
#include "platform/sdl/mixer_audio.h"
#include "platform/sdl/picture_cache.h"
#include "platform/sdl/text_painter.h"

namespace platform {

// Texture memory the caches may hold; what is on screen always stays.
inline constexpr std::size_t kPictureBudgetBytes = 2u << 20;
inline constexpr std::size_t kTextBudgetBytes = 2u << 20;

class WindowBackend : public host::Backend {
 public:
  ~WindowBackend() override;
  // Opens the window, renderer, fonts and audio; nothing and a reason when it cannot.
  static std::unique_ptr<WindowBackend> Open(const host::WindowConfig& config, std::string* error);

  host::AudioDevice& audio() override { return *audio_; }
  host::SystemServices& system() override { return *system_; }
  bool PollInput(host::Engine& engine) override;
  void Present(const host::Engine& engine) override;
  double WaitNextFrame(const host::Engine& engine) override;
  bool Screenshot(const host::Engine& engine, const std::string& path, std::string* error) override;
  [[nodiscard]] const char* name() const override { return "window"; }

  // For measurements: the caches and how long the last Present spent drawing.
  [[nodiscard]] const PictureCache& pictures() const { return *pictures_; }
  [[nodiscard]] const TextPainter& labels() const { return *text_; }
  [[nodiscard]] double last_draw_ms() const { return last_draw_ms_; }
  [[nodiscard]] SDL_Window* window() const { return window_; }
  // The next Present draws even if the frame shows what the last one showed.
  void RequestRedraw() { redraw_ = true; }

 private:
  WindowBackend() = default;
  [[nodiscard]] CanvasView WindowView() const;
  // Pointer position in window points to canvas units.
  [[nodiscard]] host::Vec2 PointToCanvas(float x, float y) const;
  // Draws the whole frame, or only the pixels in `area`; `onto_window`: into the window's
  // own frame, not a screenshot's.
  void DrawFrame(const host::Engine& engine, const CanvasView& view, const PixelRect* area, bool onto_window);
  // Starts rasterising the vector pictures just beyond the screen (the neighbouring stages).
  void PrefetchNearby(const host::Engine& engine, const CanvasView& view);
  void SetPaused(host::Engine& engine, bool paused);
  [[nodiscard]] double Now() const;

  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* canvas_target_ = nullptr;  // screenshots are drawn here at canvas size
  std::unique_ptr<PictureCache> pictures_;
  std::unique_ptr<TextPainter> text_;
  // Labels inside what the game expects next (an item's name in its close-up), laid out on
  // still frames ahead of the tap that shows them, one a frame.
  std::vector<TextPainter::Request> labels_ahead_;
  void LayOutALabelAhead();
  std::unique_ptr<DisplayPainter> painter_;
  std::unique_ptr<MixerAudio> audio_;
  std::unique_ptr<DesktopSystem> system_;

  bool paused_ = false;
  bool pointer_held_ = false;
  SDL_FingerID finger_ = -1;  // the one finger that taps; others are ignored
  DamageTracker damage_;
  int drawn_face_ = -1;
  CanvasView drawn_view_;
  bool keeps_frame_ = false;  // the renderer's frame survives presenting (partial redraws)
  // Where the window's kept frame is black and nothing was drawn since, at that output size.
  std::vector<SDL_Rect> known_black_;
  SDL_Point black_output_{};
  bool display_changed_ = true;
  bool input_arrived_ = false;
  bool redraw_ = true;         // the window needs drawing whatever the list says
  bool trim_pending_ = false;  // frames drew (and let pictures go) since free pages were returned
  double last_trim_ = 0;       // when they were, by Now()
  double last_frame_start_ = -1;
  double last_draw_ms_ = 0;
  bool reported_first_frame_ = false;
  bool report_timing_ = false;  // TOBIRA_TIMING=1: frame timings on stderr for measurements
  std::string timing_scene_;
  std::chrono::steady_clock::time_point epoch_ = std::chrono::steady_clock::now();
};

}  // namespace platform
