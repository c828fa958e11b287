// Scene objects: name, active flag, parent and children, local position and rotation,
// size of their rectangle, the UI parts they carry and their components.
// The engine owns every object; game code keeps ObjRef handles, which never dangle.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "host/geometry.h"
#include "host/handle.h"
#include "host/ui.h"

namespace host {

class Component;
class Engine;

class SceneObject {
 public:
  SceneObject(Engine* engine, std::string name);
  ~SceneObject();
  SceneObject(const SceneObject&) = delete;
  SceneObject& operator=(const SceneObject&) = delete;

  [[nodiscard]] const std::string& name() const { return name_; }
  [[nodiscard]] std::string path() const;  // "Parent/Child"

  [[nodiscard]] bool active_self() const { return active_; }
  [[nodiscard]] bool active() const;  // active here and in every parent
  void SetActive(bool active);

  [[nodiscard]] Vec3 local_position() const { return pos_; }
  void SetLocalPosition(Vec3 p) { pos_ = p; }
  [[nodiscard]] float rotation() const { return rot_; }  // degrees about the screen's normal
  void SetRotation(float degrees) { rot_ = degrees; }
  [[nodiscard]] Vec2 size() const { return size_; }
  void SetSize(Vec2 s) { size_ = s; }
  // Centre in canvas space (y up, origin at the canvas centre).
  [[nodiscard]] Vec2 WorldCentre() const;
  // Rectangle on the canvas (origin top-left, y down).
  [[nodiscard]] Rect ScreenRect() const;

  [[nodiscard]] SceneObject* parent() const { return parent_; }
  [[nodiscard]] const std::vector<std::unique_ptr<SceneObject>>& children() const { return children_; }
  SceneObject* AddChild(std::unique_ptr<SceneObject> child);
  [[nodiscard]] SceneObject* FindChild(const std::string& name) const;
  [[nodiscard]] SceneObject* root();

  [[nodiscard]] bool kept() const { return keep_; }
  void MarkKept() { keep_ = true; }

  [[nodiscard]] bool destroyed() const { return life_->gone; }
  [[nodiscard]] Handle<SceneObject> handle() { return {this, life_}; }
  [[nodiscard]] const std::shared_ptr<Life>& life() const { return life_; }

  [[nodiscard]] const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
  Component* AddComponent(std::unique_ptr<Component> c);
  template <class T>
  [[nodiscard]] T* GetComponent() const;

  [[nodiscard]] Engine& engine() const { return *engine_; }

  // UI parts; each is present only when the scene gives it.
  std::optional<Image> image;
  std::optional<Text> text;
  std::optional<Button> button;
  std::optional<Slider> slider;
  std::optional<Dropdown> dropdown;
  std::optional<AudioSource> audio;
  bool mask = false;  // children outside this rectangle are neither drawn nor tapped
  int layer = 0;      // roots only: higher layers draw above lower ones (ads, overlays)
  // A window or dialog: while any part of it is on the canvas, nothing drawn before it
  // answers a tap, inside its rectangle or outside it.
  bool modal = false;

  // Engine internals: marking gone, removing the dead.
  void MarkGone();
  void RemoveDead();

 private:
  Engine* engine_;
  std::string name_;
  bool active_ = true;
  bool keep_ = false;
  Vec3 pos_{};
  float rot_ = 0;
  Vec2 size_{};
  SceneObject* parent_ = nullptr;
  std::vector<std::unique_ptr<SceneObject>> children_;
  std::vector<std::unique_ptr<Component>> components_;
  std::shared_ptr<Life> life_ = std::make_shared<Life>();
};

// A field's reference to a scene object. When the object is gone (or the scene never gave
// one) every access reaches a detached stand-in object, after one log line, so a rule never
// crashes on a stale reference.
class ObjRef {
 public:
  ObjRef() = default;
  explicit ObjRef(Handle<SceneObject> h) : h_(std::move(h)) {}
  [[nodiscard]] bool alive() const { return h_.alive(); }
  explicit operator bool() const { return alive(); }
  [[nodiscard]] SceneObject* get() const { return h_.get(); }
  SceneObject* operator->() const;
  SceneObject& operator*() const { return *operator->(); }
  [[nodiscard]] const Handle<SceneObject>& handle() const { return h_; }

 private:
  Handle<SceneObject> h_;
};

// Runs f on `o` and on every object below it, each parent before its children (scene order).
// When f answers bool, false leaves that object's children out (a hidden branch, say).
// `Object` is SceneObject or const SceneObject.
template <class Object, class F>
void WalkTree(Object& o, F&& f) {
  if constexpr (std::is_same_v<std::invoke_result_t<F&, Object&>, bool>) {
    if (!f(o)) return;
  } else {
    f(o);
  }
  for (const auto& c : o.children()) WalkTree(static_cast<Object&>(*c), f);
}

// The first object in scene order at or below `o` that `pred` holds for, or nullptr.
template <class Object, class Pred>
Object* FindInTree(Object& o, Pred&& pred) {
  if (pred(o)) return &o;
  for (const auto& c : o.children())
    if (Object* found = FindInTree(static_cast<Object&>(*c), pred)) return found;
  return nullptr;
}

}  // namespace host

#include "host/component.h"

namespace host {
template <class T>
T* SceneObject::GetComponent() const {
  for (const auto& c : components_)
    if (!c->destroyed())
      if (auto* t = dynamic_cast<T*>(c.get())) return t;
  return nullptr;
}
}  // namespace host
