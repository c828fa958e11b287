/*
 * Builds an engine on the headless backend and a memory store, and drives it for tests by loading
 * scenes, stepping frames, tapping objects and calling operations by name. Frames pass only
 * through Frames, which TapObject also uses; loading and Call run none themselves.
 */
#include "tests/support/game_fixture.h"

#include "app/game_registry.h"
#include "host/registry.h"

namespace tobira::testing {

GameFixture::GameFixture() {
  // The engine is given pointers to backend and store, which the class declares before engine so
  // that they are destroyed after it.
  engine = std::make_unique<host::Engine>(
      tobira::GameRegistry(), host::Services{&backend.audio(), &store, &backend.system()}, TOBIRA_CONTENT_DIR);
  engine->log().set_echo(false);
}

GameFixture::~GameFixture() = default;

void GameFixture::Load(const std::string& yaml, const std::string& name) {
  auto err = engine->LoadSceneText(yaml, name + ".yaml", name);
  ASSERT_FALSE(err.has_value()) << *err;
}

std::string GameFixture::LoadError(const std::string& yaml, const std::string& name) {
  auto err = engine->LoadSceneText(yaml, name + ".yaml", name);
  return err.value_or("");
}

void GameFixture::LoadContent(const std::string& scene) {
  auto err = engine->LoadSceneNow(scene);
  ASSERT_FALSE(err.has_value()) << *err;
}

void GameFixture::Frames(int n) {
  for (int i = 0; i < n; ++i) engine->Frame(backend.step());
}

void GameFixture::TapObject(const std::string& name) {
  host::SceneObject* o = engine->Find(name);
  ASSERT_NE(o, nullptr) << "no object " << name;
  const host::Rect r = o->ScreenRect();
  engine->Tap(r.x + r.w / 2, r.y + r.h / 2);
  Frames(1);
}

void GameFixture::Call(const std::string& type_dot_op) {
  // "MovesWindow.MenuOpen" splits into the type MovesWindow and the operation MenuOpen.
  const auto dot = type_dot_op.find('.');
  const host::TypeInfo* type = engine->registry().Find(type_dot_op.substr(0, dot));
  ASSERT_NE(type, nullptr) << type_dot_op;
  const host::OpInfo* op = type->FindOp(type_dot_op.substr(dot + 1));
  ASSERT_NE(op, nullptr) << type_dot_op;
  host::Component* c = engine->FindFirst(*type);
  ASSERT_NE(c, nullptr) << "no active " << type->name;
  op->handler(*c);
}

host::SceneObject& GameFixture::Obj(const std::string& name) {
  host::SceneObject* o = engine->Find(name);
  // A reference has no null to return, and ASSERT macros need a void function, so a missing object
  // throws.
  if (!o) throw std::runtime_error("no active object " + name);
  return *o;
}

std::vector<int> GameFixture::TakeSounds() {
  const auto& all = engine->outputs().sounds;
  // Returns only sounds added since the last call: with 3 seen and 5 listed, the last two. This
  // relies on the list never shrinking.
  std::vector<int> out(all.begin() + static_cast<std::ptrdiff_t>(sounds_seen), all.end());
  sounds_seen = all.size();
  return out;
}

}  // namespace tobira::testing
