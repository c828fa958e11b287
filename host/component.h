// Base class of every game component, and the short list of hooks the engine calls.
// Hooks, in the order a component meets them:
//   Awake()   once, when the component is created with its scene (before any Start); on an
//             object that starts hidden, when the object is first shown
//   Start()   once, at scene start: before the component's first frame
//   Update()  every frame, in scene order
//   OnApplicationPause(bool)  the app goes to the background (true) or comes back (false)
//   OnApplicationQuit()       the run is ending (the window closed, a quit, a stop signal);
//             what it writes to the store is committed with the last frame's writes
//   OnGUI()   the overlay drawing pass, after the scene is drawn
#pragma once

#include <memory>
#include <string>

#include "host/handle.h"

namespace host {

class Engine;
class SceneObject;
struct TypeInfo;

class Component {
 public:
  Component() = default;
  virtual ~Component() = default;
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;

  virtual void Awake() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void OnApplicationPause(bool /*paused*/) {}
  virtual void OnApplicationQuit() {}
  virtual void OnGUI() {}

  [[nodiscard]] SceneObject& game_object() const { return *object_; }
  [[nodiscard]] Engine& engine() const { return *engine_; }
  [[nodiscard]] const TypeInfo& type() const { return *type_; }

  [[nodiscard]] bool destroyed() const { return life_->gone; }
  [[nodiscard]] Handle<Component> handle() { return {this, life_}; }
  template <class T>
  [[nodiscard]] Handle<T> handle_as(T* self) {
    return {self, life_};
  }

  // Calls this component's own operation `op` (by its registered name) after `seconds`.
  // Pending calls of a destroyed component never run.
  void Invoke(const std::string& op, double seconds);

  // Engine internals.
  void Attach(Engine* engine, SceneObject* object, const TypeInfo* type) {
    engine_ = engine;
    object_ = object;
    type_ = type;
  }
  void MarkGone();
  [[nodiscard]] bool started() const { return started_; }
  void MarkStarted() { started_ = true; }
  [[nodiscard]] bool awoken() const { return awoken_; }
  void MarkAwoken() { awoken_ = true; }

 private:
  Engine* engine_ = nullptr;
  SceneObject* object_ = nullptr;
  const TypeInfo* type_ = nullptr;
  bool started_ = false;
  bool awoken_ = false;
  std::shared_ptr<Life> life_ = std::make_shared<Life>();
};

}  // namespace host
