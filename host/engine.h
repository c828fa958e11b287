// The engine as the game sees it: the loaded scene graph, scene loading by name, the frame
// (one function, fixed order), delayed calls, routines, tweens, time, input, the error log,
// and the services a backend provides (audio, store, system).
#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "host/audio_device.h"
#include "host/display_list.h"
#include "host/geometry.h"
#include "host/log.h"
#include "host/registry.h"
#include "host/routine.h"
#include "host/scene_object.h"
#include "host/store.h"
#include "host/system.h"

namespace host {

// Input of one frame, queued by a backend or the runner and dispatched in step 1.
struct InputEvent {
  enum class Kind { PointerDown, PointerMove, PointerUp, Wheel, Back, Pause, Resume, HintsOn, HintsOff };
  Kind kind;
  float x = 0, y = 0;  // canvas space, origin top-left
};

// Outputs the game produced, kept for the runner and tests (both backends record them).
struct Outputs {
  std::vector<int> sounds;  // sound numbers played through the effect player
};

struct Services {
  AudioDevice* audio = nullptr;
  KeyValueStore* store = nullptr;
  SystemServices* system = nullptr;
};

class Engine {
 public:
  Engine(const Registry& registry, Services services, std::string content_dir);
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  // The engine the game's static lookups reach (the newest one alive).
  static Engine* Current();

  // ---- the frame -------------------------------------------------------------------------
  void Frame(double dt);
  // The run is ending: every active component hears it (between frames), then the store
  // commits.
  void Quit();

  // ---- scenes ----------------------------------------------------------------------------
  // Loads content/scenes/NAME.yaml at once, replacing the current scene (objects marked to
  // be kept survive). On a content error nothing changes and the error is returned and logged.
  // Asked for during a frame, the load waits for step 7 of that frame (as RequestLoad).
  std::optional<std::string> LoadSceneNow(const std::string& name);
  // Loads from scene text (tests); `file` names it in errors.
  std::optional<std::string> LoadSceneText(const std::string& text, const std::string& file, const std::string& name);
  // A load requested during a frame takes effect in step 7 of that frame.
  void RequestLoad(const std::string& name) { pending_loads_.push_back(name); }
  [[nodiscard]] const std::string& scene_name() const { return scene_name_; }
  [[nodiscard]] const std::string& content_dir() const { return content_dir_; }

  // ---- objects ---------------------------------------------------------------------------
  [[nodiscard]] const std::vector<std::unique_ptr<SceneObject>>& roots() const { return roots_; }
  // The first active object with this name (or path "A/B"), in scene order.
  [[nodiscard]] SceneObject* Find(const std::string& name) const;
  // The first component of type T on an active object, in scene order (kept objects first).
  template <class T>
  [[nodiscard]] T* FindFirst() const {
    T* found = nullptr;
    VisitActive([&](SceneObject& o) {
      if (found) return;
      found = o.GetComponent<T>();
    });
    return found;
  }
  [[nodiscard]] Component* FindFirst(const TypeInfo& type) const;
  // Marks the root of `obj` to survive scene loads.
  void Keep(SceneObject& obj);
  // Destroys now-ish: at step 7 of this frame, or `seconds` later.
  void Destroy(SceneObject& obj, double seconds = 0);
  void Destroy(Component& c, double seconds = 0);
  // Creates an object under `parent` (nullptr: a root of the current scene).
  SceneObject* CreateObject(const std::string& name, SceneObject* parent = nullptr);
  Component* AddComponent(SceneObject& obj, const TypeInfo& type);
  // The scene changed shape: an object or component came or went, or an object was
  // shown or hidden. The per-frame component list is rebuilt before it is next used.
  void Touch() { ++structure_version_; }
  // Runs `f` on every active object in scene (drawing) order.
  void VisitActive(const std::function<void(SceneObject&)>& f) const;

  // ---- time ------------------------------------------------------------------------------
  [[nodiscard]] double time() const { return time_; }  // seconds since start
  [[nodiscard]] float delta_time() const { return static_cast<float>(dt_); }
  [[nodiscard]] long frame_count() const { return frame_; }

  // ---- delayed calls, routines, tweens ---------------------------------------------------
  void Invoke(Component& c, const std::string& op, double seconds);
  void StartRoutine(Component& owner, Routine routine);
  // Moves `obj` to `target` over `seconds` (0: at once). A new move replaces a running one.
  void MoveTo(SceneObject& obj, Vec3 target, float seconds);
  // Where an object stands once its running move ends (its position when none runs). Taps
  // are tested there, so a window that is still sliding in takes a tap on the control where
  // the player sees it come to rest.
  [[nodiscard]] Vec3 SettledPosition(const SceneObject& obj) const;
  [[nodiscard]] bool IsMoving(const SceneObject& obj) const;
  // True while a routine, a tween or a delayed call is waiting: the window keeps full pace.
  [[nodiscard]] bool busy() const;
  [[nodiscard]] double next_due() const;  // time of the next delayed call or destroy, or -1

  // What the next tap may bring on screen that is not next to it, named by the components
  // that know (the close-up the selected item opens): a backend prepares its pictures ahead.
  // Rebuilt every frame, most likely first.
  void ExpectSoon(SceneObject& obj) { expected_soon_.push_back(obj.handle()); }
  [[nodiscard]] const std::vector<Handle<SceneObject>>& expected_soon() const { return expected_soon_; }

  // ---- audio -----------------------------------------------------------------------------
  void Play(SceneObject& source);
  void Stop(SceneObject& source);
  void SetVolume(SceneObject& source, float volume);
  void PlayOneShot(SceneObject& source, const std::string& clip);

  // ---- input -----------------------------------------------------------------------------
  void Queue(InputEvent e) { input_.push_back(e); }
  void Tap(float x, float y);                                        // pointer down and up at one spot
  [[nodiscard]] bool back_pressed() const { return back_pressed_; }  // in this frame
  // The control a tap at (x, y) reaches now: topmost, visible, not clipped, not covered.
  [[nodiscard]] SceneObject* HitTest(float x, float y) const;
  struct ControlInfo {
    SceneObject* object;
    Rect rect;       // visible part
    Vec2 tap_point;  // a spot where a tap reaches it
  };
  // Empty while a dropdown's list is open: the list takes every tap (see OpenListRows).
  [[nodiscard]] std::vector<ControlInfo> ReachableControls() const;
  // The dropdown whose list is open now, or nullptr.
  [[nodiscard]] SceneObject* OpenDropdown() const;
  // While a list is open, the rows in view that a tap picks: the option's index and its rectangle.
  struct ListRow {
    int index;
    Rect rect;
  };
  [[nodiscard]] std::vector<ListRow> OpenListRows() const;
  [[nodiscard]] bool hints_shown() const { return hints_ || long_press_hints_; }
  // A dropdown's chosen option, as a player's pick sets it: the caption shows the option,
  // and the change listener runs when the value changes.
  void SetDropdownValue(SceneObject& dropdown, int value);
  // Shows the chosen option in the caption without running the listener.
  static void RefreshDropdownCaption(SceneObject& dropdown);

  // ---- drawing ---------------------------------------------------------------------------
  [[nodiscard]] const DisplayList& display_list() const { return display_; }
  // Overlay drawing (from OnGUI): a texture stretched over a canvas rectangle, tinted.
  void DrawOverlayTexture(const Rect& r, const Texture& t, Color tint);
  void DrawOverlayFill(const Rect& r, Color c);
  // Builds the display list now (the frame does this in step 9).
  void BuildDisplayList();
  // Whether the frame builds the display list in step 9 (on by default). A tool that never
  // shows a frame (the room solver) turns it off: the display list and the overlay pass
  // only draw, and change nothing the game reads.
  void set_drawing(bool on) { drawing_ = on; }

  // ---- text size -------------------------------------------------------------------------
  // Every label's size is multiplied by this when it is drawn (the player's text size); each
  // backend still shrinks a label that would not fit its box.
  void set_text_scale(float scale) { text_scale_ = scale; }
  [[nodiscard]] float text_scale() const { return text_scale_; }
  // A label's size as drawn now: `size` times the text scale, at least 1.
  [[nodiscard]] int ScaledFontSize(int size) const;

  // ---- services --------------------------------------------------------------------------
  [[nodiscard]] ErrorLog& log() { return log_; }
  [[nodiscard]] const ErrorLog& log() const { return log_; }
  [[nodiscard]] const Registry& registry() const { return registry_; }
  [[nodiscard]] KeyValueStore& store() { return *services_.store; }
  [[nodiscard]] SystemServices& system() { return *services_.system; }
  [[nodiscard]] AudioDevice& audio() { return *services_.audio; }
  [[nodiscard]] Outputs& outputs() { return outputs_; }
  // The stand-in that stale object references reach (never part of the scene).
  SceneObject& detached();

 private:
  struct Delayed {
    double due;
    long order;
    Handle<Component> target;
    const OpInfo* op;  // nullptr: a destroy
    Handle<SceneObject> destroy_object;
    Handle<Component> destroy_component;
  };
  struct RunningRoutine {
    Handle<Component> owner;
    Routine routine;
    long started_frame;
  };
  struct Tween {
    Handle<SceneObject> obj;
    Vec3 from, to;
    float seconds, elapsed;
    long started_frame;
  };

  void DispatchInput();
  void DispatchPointer(const InputEvent& e);
  void StartPending();
  void UpdateAll();
  void RunDueCalls();
  void ResumeRoutines();
  void AdvanceTweens();
  void ApplyDestroysAndLoads();
  void RemoveDead();
  void CollectComponents(std::vector<Component*>& out) const;
  // Components on active objects in scene order, cached until the scene changes shape.
  const std::vector<Component*>& ActiveComponents();
  void DrawWalk(SceneObject& o, const Rect& clip, Vec2 parent_centre, float parent_rotation);
  std::optional<std::string> Instantiate(const std::string& text, const std::string& file, const std::string& name);
  std::optional<std::string> LoadSceneFile(const std::string& name);
  void ReplaceScene(std::vector<std::unique_ptr<SceneObject>> staged, const std::string& name);
  void AwakeAll(SceneObject& o);
  void BuildDropdownOverlay();
  [[nodiscard]] Rect DropdownListRect(const SceneObject& dd) const;
  void RunBindings(const std::vector<Binding>& bindings);
  void SetSliderFromPointer(SceneObject& o, float x);
  // Roots in drawing order: by layer, then scene order.
  void DrawOrderRoots(std::vector<SceneObject*>& out) const;

  const Registry& registry_;
  Services services_;
  std::string content_dir_;
  ErrorLog log_;
  Outputs outputs_;
  std::string scene_name_;
  std::vector<std::unique_ptr<SceneObject>> roots_;
  std::vector<Delayed> delayed_;
  long delayed_order_ = 0;
  std::vector<RunningRoutine> routines_;
  std::vector<Tween> tweens_;
  std::vector<Handle<SceneObject>> expected_soon_;
  std::vector<Handle<SceneObject>> destroy_objects_;
  std::vector<Handle<Component>> destroy_components_;
  std::vector<std::string> pending_loads_;
  std::deque<InputEvent> input_;
  bool back_pressed_ = false;
  bool hints_ = false;
  Handle<SceneObject> pressed_;        // the control a pointer went down on
  Handle<SceneObject> open_dropdown_;  // the dropdown whose list a tap opened
  double press_time_ = -1;
  bool long_press_hints_ = false;
  double time_ = 0;
  double dt_ = 0;
  long frame_ = 0;
  DisplayList display_;
  std::unique_ptr<SceneObject> detached_;
  long detached_logged_frame_ = -1;
  long structure_version_ = 0;
  long components_version_ = -1;
  std::vector<Component*> active_components_;
  std::vector<Component*> hook_snapshot_;
  std::vector<SceneObject*> draw_roots_;
  bool pointer_down_ = false;
  bool drawing_ = true;
  float text_scale_ = 1;
  bool in_frame_ = false;
  Engine* previous_current_ = nullptr;
  friend class SceneLoader;
};

}  // namespace host
