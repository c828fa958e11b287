/*
 * Keeps a tree in which each parent owns its children, and calls the engine's Touch when the tree,
 * its components or an active flag change. Removal takes two steps: MarkGone flags a subtree while
 * its memory stays valid, then RemoveDead frees what is flagged. Name lookups skip flagged
 * children in between.
 */
#include "host/scene_object.h"

#include <algorithm>

#include "host/engine.h"

namespace host {

SceneObject::SceneObject(Engine* engine, std::string name) : engine_(engine), name_(std::move(name)) {}

SceneObject::~SceneObject() {
  if (audio && audio->playing && audio->id != 0) engine_->audio().Stop(audio->id);
  // handle() hands out life_ with the pointer, so the flag is set here too for an object deleted
  // without MarkGone. Children need no loop: their own destructors run as children_ is torn down.
  life_->gone = true;
  for (auto& c : components_) c->MarkGone();
}

std::string SceneObject::path() const { return parent_ ? parent_->path() + "/" + name_ : name_; }

bool SceneObject::active() const {
  for (const SceneObject* o = this; o != nullptr; o = o->parent_)
    if (!o->active_) return false;
  return true;
}

// Adds up the local positions along the parent chain; a parent's rotation is not applied. A child
// at (10, 5) under a root at (100, -20) gives (110, -15).
Vec2 SceneObject::WorldCentre() const {
  Vec2 c{pos_.x, pos_.y};
  for (const SceneObject* p = parent_; p != nullptr; p = p->parent_) {
    c.x += p->pos_.x;
    c.y += p->pos_.y;
  }
  return c;
}

Rect SceneObject::ScreenRect() const {
  const Vec2 c = WorldCentre();
  return {kCanvasWidth / 2 + c.x - size_.x / 2, kCanvasHeight / 2 - c.y - size_.y / 2, size_.x, size_.y};
}

void SceneObject::SetActive(bool active) {
  if (active_ == active) return;
  active_ = active;
  engine_->Touch();
}

SceneObject* SceneObject::AddChild(std::unique_ptr<SceneObject> child) {
  engine_->Touch();
  child->parent_ = this;
  children_.push_back(std::move(child));
  return children_.back().get();
}

// Searches direct children only and returns the first live match, so a replacement is found while
// its flagged namesake still awaits RemoveDead.
SceneObject* SceneObject::FindChild(const std::string& name) const {
  for (const auto& c : children_)
    if (c->name_ == name && !c->destroyed()) return c.get();
  return nullptr;
}

SceneObject* SceneObject::root() {
  SceneObject* o = this;
  while (o->parent_ != nullptr) o = o->parent_;
  return o;
}

Component* SceneObject::AddComponent(std::unique_ptr<Component> c) {
  engine_->Touch();
  components_.push_back(std::move(c));
  return components_.back().get();
}

void SceneObject::MarkGone() {
  engine_->Touch();
  life_->gone = true;
  for (auto& c : components_) c->MarkGone();
  for (auto& ch : children_) ch->MarkGone();
}

void SceneObject::RemoveDead() {
  std::erase_if(components_, [](const std::unique_ptr<Component>& c) { return c->destroyed(); });
  std::erase_if(children_, [](const std::unique_ptr<SceneObject>& c) { return c->destroyed(); });
  for (auto& ch : children_) ch->RemoveDead();
}

SceneObject* ObjRef::operator->() const {
  if (SceneObject* o = h_.get()) return o;
  Engine* e = Engine::Current();
  if (e == nullptr) std::abort();  // no engine at all: a programmer error
  return &e->detached();
}

void Component::MarkGone() {
  life_->gone = true;
  if (engine_) engine_->Touch();
}

void Component::Invoke(const std::string& op, double seconds) { engine_->Invoke(*this, op, seconds); }

}  // namespace host
