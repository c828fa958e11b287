#include "platform/sdl/window_backend.h"

#include <SDL_image.h>
#include <SDL_ttf.h>
#include <malloc.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>

#include "host/engine.h"
#include "platform/sdl/frame_pacing.h"
#include "platform/sdl/uncovered.h"
#include "platform/sdl/window_icon.h"
#include "platform/window.h"

namespace platform {

namespace {
constexpr const char* kWindowTitle = "Tobira";
constexpr float kScreenShare = 0.92F;  // of the usable screen height the window takes at first
constexpr int kFallbackHeight = 960;   // when the display cannot tell its size
constexpr double kPausedFrameSeconds = 1.0;
constexpr int kMmapThresholdBytes = 256 * 1024;
constexpr double kTrimEverySeconds = 2;
constexpr std::size_t kMaxKnownBlack = 256;  // rectangles of black left alone between frames
// Pictures this far beyond the canvas edges are rasterised ahead: one stage pitch of the
// room strip sideways, half a canvas up and down.
constexpr float kPrefetchSideways = 2600;
constexpr float kPrefetchUpDown = host::kCanvasHeight / 2;
constexpr std::size_t kPrefetchCount = 2;  // the stage to either side
// What the game names as coming next, most likely first, is made ahead: every view one tap
// away (the hall has fourteen), held packed at a quarter to a third of a texture each. Past this
// many views' area (1000 x 1000 canvas units each) a scene names more than a tap can bring,
// and the rest would only hold memory; small things named (an item's icon, a button) cost
// next to nothing and are made ahead however far down the list they come.
constexpr float kExpectedViews = 24;
constexpr float kViewArea = 1000.0F * 1000.0F;
constexpr float kSmallArea = 200.0F * 200.0F;
// Labels laid out ahead: an item's name takes a millisecond or so the first time; a few are
// all a tap can bring, and a few hundred kilobytes at most.
constexpr std::size_t kLabelsAhead = 8;

void ReturnFreePages() {
#ifdef __GLIBC__
  malloc_trim(0);
#endif
}

host::ErrorLog* EngineLog() {
  host::Engine* e = host::Engine::Current();
  return e ? &e->log() : nullptr;
}

long long EpochMs() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
      .count();
}

// The build's rasters of the game's own pictures are in the build tree; other content (a
// test's, a modder's) may carry its own beside its pictures.
std::string RasterDirFor(const std::string& content) {
#ifdef TOBIRA_RASTER_DIR
  if (content == TOBIRA_CONTENT_DIR) return TOBIRA_RASTER_DIR;
#endif
  return content + "/rasters";
}

// The same icon as the desktop's files: window lists and switchers show it. Content
// without the picture (a test's) leaves the window without one.
void SetIcon(SDL_Window* window, const std::string& picture) {
  constexpr int kIconPixels = 128;
  if (!std::filesystem::exists(picture)) return;
  std::string why;
  SDL_Surface* icon = DrawIcon(picture, kIconPixels, &why);
  if (!icon) {
    std::fprintf(stderr, "tobira: no window icon: %s\n", why.c_str());
    return;
  }
  SDL_SetWindowIcon(window, icon);
  SDL_FreeSurface(icon);
}

bool IsVectorPicture(const std::string& p) { return !DisplayPainter::IsStandIn(p) && PictureCache::IsVector(p); }
}  // namespace

std::unique_ptr<WindowBackend> WindowBackend::Open(const host::WindowConfig& config, std::string* error) {
  if (!TextPainter::FontsPresent(error)) return nullptr;
  // Picture buffers are megabytes each and come and go as the player walks the strip:
  // keep them out of the heap, so memory freed is memory returned.
  mallopt(M_MMAP_THRESHOLD, kMmapThresholdBytes);
#ifdef M_ARENA_MAX
  // The picture workers' small blocks (packed pictures) are freed by the game's thread: in
  // arenas of their own they leave holes nothing else fills, and the peak creeps up.
  mallopt(M_ARENA_MAX, 1);
#endif
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");  // touches are handled as touches
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
  SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
  // The game draws pictures at the size they are shown, so frames are mostly plain copies:
  // SDL's own renderer on the window's framebuffer does them faster than OpenGL on Mesa's
  // software rasteriser, with about 100 MB less memory. SDL_RENDER_DRIVER picks another.
  if (!std::getenv("SDL_RENDER_DRIVER")) {
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  }
  // The game takes no typed text, so on X11 the input method SDL opens need not read the
  // locale's whole table of compose keys: about 15 ms of every start. Only while SDL starts,
  // and never over a player's own setting, so a browser the game opens composes as usual.
  const bool quiet_compose = std::getenv("XCOMPOSEFILE") == nullptr;
  if (quiet_compose) setenv("XCOMPOSEFILE", "/dev/null", 1);
  const int started = SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
  if (quiet_compose) unsetenv("XCOMPOSEFILE");
  if (started != 0) {
    *error = std::string("SDL: ") + SDL_GetError();
    return nullptr;
  }
  std::unique_ptr<WindowBackend> b(new WindowBackend());
  b->report_timing_ = [] {
    const char* t = std::getenv("TOBIRA_TIMING");
    return t && *t && std::string(t) != "0";
  }();

  // Phone proportions, as tall as the screen comfortably allows.
  int h = kFallbackHeight;
  SDL_Rect usable{};
  if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.h > 0) {
    h = std::min(static_cast<int>(host::kCanvasHeight), static_cast<int>(static_cast<float>(usable.h) * kScreenShare));
    if (usable.w > 0 && h * 9 / 16 > usable.w) h = usable.w * 16 / 9;
  }
  const int w = h * 9 / 16;
  Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (config.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  b->window_ = SDL_CreateWindow(kWindowTitle, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, flags);
  if (!b->window_) {
    *error = std::string("cannot create the window: ") + SDL_GetError();
    return nullptr;
  }
  SDL_SetWindowMinimumSize(b->window_, 180, 320);
  b->renderer_ = SDL_CreateRenderer(b->window_, -1, SDL_RENDERER_TARGETTEXTURE);
  if (!b->renderer_)
    b->renderer_ = SDL_CreateRenderer(b->window_, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
  if (!b->renderer_) {
    *error = std::string("cannot create a renderer: ") + SDL_GetError();
    return nullptr;
  }
  // SDL's own renderer draws into the window's framebuffer, which keeps the last frame, so
  // a frame may redraw just what changed. Others swap buffers and draw every frame whole.
  if (SDL_RendererInfo info{}; SDL_GetRendererInfo(b->renderer_, &info) == 0)
    b->keeps_frame_ = std::string(info.name) == "software";
  IMG_Init(IMG_INIT_PNG);
  if (TTF_Init() != 0) {
    *error = std::string("SDL_ttf: ") + TTF_GetError();
    return nullptr;
  }
  const std::string& content = config.content_dir;
  SetIcon(b->window_, content + "/pictures/" + kIconPicture);
  b->pictures_ =
      std::make_unique<PictureCache>(b->renderer_, content + "/pictures", RasterDirFor(content), kPictureBudgetBytes);
#ifdef TOBIRA_FLAG_RASTER_DIR
  b->pictures_->AddRasters(TOBIRA_FLAG_SVG_DIR, TOBIRA_FLAG_RASTER_DIR);
#endif
  b->text_ = std::make_unique<TextPainter>(b->renderer_, kTextBudgetBytes);
  b->painter_ = std::make_unique<DisplayPainter>(b->renderer_, *b->pictures_, *b->text_);
  b->audio_ = std::make_unique<MixerAudio>(content + "/sounds");
  if (std::string audio_error; !b->audio_->Open(&audio_error))
    std::fprintf(stderr, "tobira: %s; the game runs without sound\n", audio_error.c_str());
  // Under a script the runner's `online` and `offline` decide reachability.
  b->system_ = std::make_unique<DesktopSystem>(!config.scripted);
  b->system_->set_window(b->window_);
  return b;
}

WindowBackend::~WindowBackend() {
  painter_.reset();
  text_.reset();
  pictures_.reset();
  audio_.reset();
  if (canvas_target_) SDL_DestroyTexture(canvas_target_);
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (window_) SDL_DestroyWindow(window_);
  if (TTF_WasInit()) TTF_Quit();
  IMG_Quit();
  SDL_Quit();
}

double WindowBackend::Now() const {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - epoch_).count();
}

CanvasView WindowBackend::WindowView() const {
  int pw = 0, ph = 0;
  SDL_GetRendererOutputSize(renderer_, &pw, &ph);
  return CanvasView::Fit(pw, ph);
}

host::Vec2 WindowBackend::PointToCanvas(float x, float y) const {
  // Window points and renderer pixels differ on high-density displays.
  int ww = 0, wh = 0, pw = 0, ph = 0;
  SDL_GetWindowSize(window_, &ww, &wh);
  SDL_GetRendererOutputSize(renderer_, &pw, &ph);
  const float sx = ww > 0 ? static_cast<float>(pw) / static_cast<float>(ww) : 1;
  const float sy = wh > 0 ? static_cast<float>(ph) / static_cast<float>(wh) : 1;
  return WindowView().ToCanvas(x * sx, y * sy);
}

void WindowBackend::SetPaused(host::Engine& engine, bool paused) {
  if (paused == paused_) return;
  paused_ = paused;
  engine.Queue({paused ? host::InputEvent::Kind::Pause : host::InputEvent::Kind::Resume});
  if (paused)
    audio_->PauseAll();
  else
    audio_->ResumeAll();
}

bool WindowBackend::PollInput(host::Engine& engine) {
  using K = host::InputEvent::Kind;
  system_->Poll(Now());
  bool open = true;
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    input_arrived_ = true;  // whatever happened, the next frame comes soon
    switch (e.type) {
      case SDL_QUIT:
        open = false;
        break;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP: {
        if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
        const host::Vec2 p = PointToCanvas(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
        pointer_held_ = e.type == SDL_MOUSEBUTTONDOWN;
        engine.Queue({pointer_held_ ? K::PointerDown : K::PointerUp, p.x, p.y});
        break;
      }
      case SDL_MOUSEMOTION:
        if (e.motion.which == SDL_TOUCH_MOUSEID || !(e.motion.state & SDL_BUTTON_LMASK)) break;
        if (const host::Vec2 p = PointToCanvas(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)); true)
          engine.Queue({K::PointerMove, p.x, p.y});
        break;
      case SDL_MOUSEWHEEL: {
        const int rows = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? e.wheel.y : -e.wheel.y;
        if (rows != 0) engine.Queue({K::Wheel, 0, static_cast<float>(rows)});
        break;
      }
      case SDL_FINGERDOWN:
      case SDL_FINGERUP:
      case SDL_FINGERMOTION: {
        if (e.type == SDL_FINGERDOWN && finger_ < 0) finger_ = e.tfinger.fingerId;
        if (e.tfinger.fingerId != finger_) break;
        int ww = 0, wh = 0;
        SDL_GetWindowSize(window_, &ww, &wh);
        const host::Vec2 p = PointToCanvas(e.tfinger.x * static_cast<float>(ww), e.tfinger.y * static_cast<float>(wh));
        const K kind = e.type == SDL_FINGERDOWN ? K::PointerDown
                       : e.type == SDL_FINGERUP ? K::PointerUp
                                                : K::PointerMove;
        if (kind == K::PointerUp) finger_ = -1;
        pointer_held_ = kind != K::PointerUp;
        engine.Queue({kind, p.x, p.y});
        break;
      }
      case SDL_KEYDOWN:
      case SDL_KEYUP: {
        if (e.key.repeat) break;
        const SDL_Keycode k = e.key.keysym.sym;
        const bool down = e.type == SDL_KEYDOWN;
        if (down && (k == SDLK_ESCAPE || k == SDLK_AC_BACK))
          engine.Queue({K::Back});
        else if (k == SDLK_h)
          engine.Queue({down ? K::HintsOn : K::HintsOff});
        else if (down && (k == SDLK_F11 || (k == SDLK_RETURN && (e.key.keysym.mod & KMOD_ALT))))
          system_->SetFullscreen(!system_->fullscreen());
        break;
      }
      case SDL_WINDOWEVENT:
        redraw_ = true;        // uncovered, resized or moved to another display
        known_black_.clear();  // and its pixels, on some systems, lost
        if (e.window.event == SDL_WINDOWEVENT_MINIMIZED)
          SetPaused(engine, true);
        else if (e.window.event == SDL_WINDOWEVENT_RESTORED)
          SetPaused(engine, false);
        break;
      case SDL_APP_WILLENTERBACKGROUND:
        SetPaused(engine, true);
        break;
      case SDL_APP_DIDENTERFOREGROUND:
        SetPaused(engine, false);
        break;
      default:
        break;
    }
  }
  return open;
}

void WindowBackend::DrawFrame(const host::Engine& engine, const CanvasView& view, const PixelRect* area,
                              bool onto_window) {
  // Black where nothing opaque will be drawn: the letterbox bars and any gaps between
  // pictures. The rest is painted over anyway.
  SDL_Rect whole{};
  SDL_Point output{};
  SDL_GetRendererOutputSize(renderer_, &output.x, &output.y);
  if (area) {
    whole = {area->x, area->y, area->w, area->h};
  } else {
    whole = {0, 0, output.x, output.y};
  }
  const std::vector<DisplayPainter::Cover> covers = painter_->Covers(engine.display_list(), view);
  std::vector<SDL_Rect> keep;
  keep.reserve(covers.size());
  for (const DisplayPainter::Cover& c : covers) keep.push_back(c.rect);
  // The window's own frame keeps its pixels: black that the last frames left where nothing
  // was drawn since is black still, and is not written again (writing pixels the screen has
  // just read back costs here two to three times reading them).
  const bool kept = onto_window && keeps_frame_;
  const bool known = kept && output.x == black_output_.x && output.y == black_output_.y;
  if (known) keep.insert(keep.end(), known_black_.begin(), known_black_.end());
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  for (const SDL_Rect& r : Uncovered(whole, keep)) SDL_RenderFillRect(renderer_, &r);
  painter_->Draw(engine.display_list(), view, FaceIndexFor(system_->language()), EngineLog(), area, &covers);
  if (!kept) return;
  // Black now: what the frame did not draw on, in what it drew, and what was black and
  // lies outside it.
  std::vector<SDL_Rect> black;
  if (area && known)
    for (const SDL_Rect& k : known_black_)
      for (const SDL_Rect& left : Uncovered(k, {whole})) black.push_back(left);
  for (const SDL_Rect& r : Uncovered(whole, painter_->drawn())) black.push_back(r);
  // Drawn over in many places, it is not worth keeping track of.
  if (black.size() > kMaxKnownBlack) black.clear();
  known_black_ = std::move(black);
  black_output_ = output;
}

void WindowBackend::Present(const host::Engine& engine) {
  const int face = FaceIndexFor(system_->language());
  const CanvasView view = WindowView();
  if (face != drawn_face_ || view.scale != drawn_view_.scale || view.offset_x != drawn_view_.offset_x ||
      view.offset_y != drawn_view_.offset_y || redraw_)
    damage_.Reset();
  drawn_face_ = face;
  drawn_view_ = view;
  redraw_ = false;
  const std::optional<host::Rect> changed = damage_.Update(engine.display_list());
  display_changed_ = changed.has_value();
  // The same picture as last time stays on screen as it is: a still screen costs no drawing,
  // but pictures finished ahead become textures now rather than in the frame that shows them.
  if (!changed) {
    pictures_->AdoptFinished();
    if (trim_pending_ && Now() - last_trim_ >= kTrimEverySeconds) {
      // Frames that drew let pictures go; a still one gives the pages they leave free inside
      // the heap back to the system (up to a couple of milliseconds, on a frame that draws
      // nothing), so the next burst of pictures starts from a lower floor. Not after every
      // tap: pages given back are faulted in again by the next pictures made.
      ReturnFreePages();
      trim_pending_ = false;
      last_trim_ = Now();
    }
    pictures_->WakeWorkers();
    LayOutALabelAhead();
    return;
  }
  const double t0 = Now();
  const long rasterised_before = pictures_->stats().rasterised;
  SDL_SetRenderTarget(renderer_, nullptr);
  const bool whole = *changed == host::CanvasRect();
  if (keeps_frame_ && !whole) {
    // Only the part that changed is drawn and sent to the screen.
    const host::Rect margin{changed->x - 2, changed->y - 2, changed->w + 4, changed->h + 4};
    const PixelRect area = view.ToPixels(margin.intersect(host::CanvasRect()));
    DrawFrame(engine, view, &area, true);
    SDL_RenderFlush(renderer_);
    const SDL_Rect r{area.x, area.y, area.w, area.h};
    SDL_UpdateWindowSurfaceRects(window_, &r, 1);
  } else {
    DrawFrame(engine, view, nullptr, true);
    SDL_RenderPresent(renderer_);
  }
  last_draw_ms_ = (Now() - t0) * 1000;

  pictures_->EndFrame();
  text_->EndFrame();
  trim_pending_ = true;
  PrefetchNearby(engine, view);
  pictures_->EndRound();
  // Only now, with the frame on screen: woken while it was drawn, on a single core they
  // would take the core from it.
  pictures_->WakeWorkers();

  if (report_timing_) {
    if (!reported_first_frame_ && !engine.display_list().items.empty()) {
      reported_first_frame_ = true;
      std::fprintf(stderr, "timing first-frame-at %lld scene %s\n", EpochMs(), engine.scene_name().c_str());
    }
    if (engine.scene_name() != timing_scene_) {
      timing_scene_ = engine.scene_name();
      std::fprintf(stderr, "timing scene-frame-at %lld scene %s draw-ms %.2f\n", EpochMs(), timing_scene_.c_str(),
                   last_draw_ms_);
    }
    // Every frame drawn, with the pictures it had to rasterise itself (a prefetch missed).
    std::fprintf(stderr, "timing frame draw-ms %.2f rasterised %ld scene %s\n", last_draw_ms_,
                 pictures_->stats().rasterised - rasterised_before, engine.scene_name().c_str());
  }
}

void WindowBackend::PrefetchNearby(const host::Engine& engine, const CanvasView& view) {
  const host::Rect canvas = host::CanvasRect();
  const host::Rect near{-kPrefetchSideways, -kPrefetchUpDown, host::kCanvasWidth + 2 * kPrefetchSideways,
                        host::kCanvasHeight + 2 * kPrefetchUpDown};
  struct Candidate {
    float distance;  // from the canvas's edge, in canvas units
    const std::string* picture;
    host::Rect rect;
  };
  // A scene that names what comes next (the room) has said better than distance can: its
  // neighbours wait.
  std::vector<Candidate> found;
  if (engine.expected_soon().empty())
    engine.VisitActive([&](host::SceneObject& o) {
      if (!o.image || !o.image->enabled || !IsVectorPicture(o.image->picture)) return;
      const host::Rect r = o.ScreenRect();
      if (r.empty() || r.intersect(near).empty() || !r.intersect(canvas).empty()) return;
      const float dx = std::max({0.0F, -(r.x + r.w), r.x - host::kCanvasWidth});
      const float dy = std::max({0.0F, -(r.y + r.h), r.y - host::kCanvasHeight});
      found.push_back({dx + dy, &o.image->picture, r});
    });
  // The nearest few only: what a single step can bring on screen.
  const std::size_t n = std::min(found.size(), kPrefetchCount);
  std::partial_sort(found.begin(), found.begin() + static_cast<std::ptrdiff_t>(n), found.end(),
                    [](const Candidate& a, const Candidate& b) { return a.distance < b.distance; });
  for (std::size_t i = 0; i < n; ++i)
    pictures_->Prefetch(*found[i].picture, PictureCache::PixelSize(found[i].rect.w, view.scale),
                        PictureCache::PixelSize(found[i].rect.h, view.scale));

  // What the game expects a tap to bring on screen from further away (a close-up opened from
  // the bar): its pictures at the size they will be drawn, wherever it lies now.
  // The named object itself may still be hidden (an item's icon before the pickup shows it);
  // what is hidden inside it stays out.
  float area = 0;  // canvas units asked for so far
  labels_ahead_.clear();
  const int face = FaceIndexFor(system_->language());
  std::function<void(const host::SceneObject&, bool)> ahead = [&](const host::SceneObject& o, bool named) {
    if (o.destroyed() || (!named && !o.active_self())) return;
    if (o.text && !o.text->drawn().empty() && labels_ahead_.size() < kLabelsAhead) {
      const PixelRect px = view.ToPixels(o.text->Box(o.ScreenRect()));
      if (px.w > 0 && px.h > 0)
        labels_ahead_.push_back(DisplayPainter::LabelRequest(o.text->drawn(), engine.ScaledFontSize(o.text->font_size),
                                                             o.text->align, o.text->bold, o.text->color, px, view.scale,
                                                             face));
    }
    if (o.image && o.image->enabled && IsVectorPicture(o.image->picture)) {
      const host::Rect r = o.ScreenRect();
      const bool small = r.w * r.h <= kSmallArea;
      if (!r.empty() && (small || area < kExpectedViews * kViewArea)) {
        pictures_->Prefetch(o.image->picture, PictureCache::PixelSize(r.w, view.scale),
                            PictureCache::PixelSize(r.h, view.scale));
        area += r.w * r.h;
      }
    }
    for (const auto& c : o.children()) ahead(*c, false);
  };
  for (const auto& h : engine.expected_soon())
    if (const host::SceneObject* o = h.get()) ahead(*o, true);
}

void WindowBackend::LayOutALabelAhead() {
  for (const TextPainter::Request& r : labels_ahead_)
    if (!text_->Holds(r)) {
      text_->Get(r);
      return;
    }
}

double WindowBackend::WaitNextFrame(const host::Engine& engine) {
  PaceState s;
  s.busy = engine.busy();
  const double due = engine.next_due();
  s.next_due_in = due >= 0 ? std::max(0.0, due - engine.time()) : -1;
  s.display_changed = display_changed_ || input_arrived_;
  input_arrived_ = false;
  s.pointer_held = pointer_held_;
  PacePlan plan = PlanNextFrame(s);
  if (paused_) plan = {kPausedFrameSeconds, true};
  if (last_frame_start_ >= 0) {
    const double remaining = last_frame_start_ + plan.interval - Now();
    if (remaining > 0) {
      const auto ms = static_cast<Uint32>(std::ceil(remaining * 1000));
      if (plan.wake_on_input)
        SDL_WaitEventTimeout(nullptr, static_cast<int>(ms));
      else
        SDL_Delay(ms);
    }
  }
  const double now = Now();
  const double dt =
      last_frame_start_ < 0 ? kActiveFrameSeconds : std::min(now - last_frame_start_, kLongestFrameSeconds);
  last_frame_start_ = now;
  return dt;
}

bool WindowBackend::Screenshot(const host::Engine& engine, const std::string& path, std::string* error) {
  const int w = static_cast<int>(host::kCanvasWidth), h = static_cast<int>(host::kCanvasHeight);
  if (!canvas_target_)
    canvas_target_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
  if (!canvas_target_ || SDL_SetRenderTarget(renderer_, canvas_target_) != 0) {
    *error = std::string("cannot draw the canvas for a screenshot: ") + SDL_GetError();
    return false;
  }
  DrawFrame(engine, CanvasView{}, nullptr, false);
  redraw_ = true;  // the window's own frame is drawn whole again next time
  SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, w, h, 24, SDL_PIXELFORMAT_RGB24);
  const bool read =
      shot && SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGB24, shot->pixels, shot->pitch) == 0;
  SDL_SetRenderTarget(renderer_, nullptr);
  if (!read) {
    *error = std::string("cannot read the frame: ") + SDL_GetError();
    SDL_FreeSurface(shot);
    return false;
  }
  const bool saved = IMG_SavePNG(shot, path.c_str()) == 0;
  SDL_FreeSurface(shot);
  if (!saved) {
    *error = "cannot write " + path + ": " + IMG_GetError();
    return false;
  }
  return true;
}

std::unique_ptr<host::Backend> MakeWindowBackend(const host::WindowConfig& config, std::string* error) {
  return WindowBackend::Open(config, error);
}

}  // namespace platform
