// A game engine on the headless backend for tests: the real registry, a memory store,
// scenes from text or from content/, and helpers to run frames and read the error log.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "host/engine.h"
#include "host/store.h"
#include "platform/headless/headless_backend.h"

namespace tobira::testing {

class GameFixture : public ::testing::Test {
 protected:
  GameFixture();
  ~GameFixture() override;

  // Loads scene text; fails the test on a load error.
  void Load(const std::string& yaml, const std::string& name = "test");
  // Loads scene text and returns the load error (empty when it loaded).
  std::string LoadError(const std::string& yaml, const std::string& name = "test");
  void LoadContent(const std::string& scene);
  void Frames(int n);
  // Taps the centre of the named object's rectangle, then runs one frame.
  void TapObject(const std::string& name);
  // Runs the operation on the first active component of the type.
  void Call(const std::string& type_dot_op);
  host::SceneObject& Obj(const std::string& name);
  std::vector<int> TakeSounds();
  [[nodiscard]] bool Logged(const std::string& needle) const { return engine->log().Contains(needle); }

  platform::HeadlessBackend backend{0.25};
  host::MemoryStore store;
  std::unique_ptr<host::Engine> engine;
  std::size_t sounds_seen = 0;
};

// The manager objects most scenes in tests start with.
inline constexpr const char* kManagers = R"(
  - name: Managers
    components: [FlagManager, GdManager, FadeManager, AudioManager]
)";

}  // namespace tobira::testing
