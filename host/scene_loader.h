// Reads a scene file (YAML) into scene objects and components, checked against the
// registry. Every fault is a load error naming the file and line; nothing half-built
// reaches the engine.
#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace host {

class Engine;
class Registry;
class SceneObject;

// The largest scene file (or included file) the loader reads.
inline constexpr std::size_t kMaxSceneFileBytes = std::size_t{1} << 20;

// Parsing a file's YAML is much of what loading a scene costs. A program that loads the
// same files again and again on one thread (a fuzz target, input after input) may keep the
// parsed documents of up to `max_files` files, each under its whole text, so each text is
// parsed once; 0, the default, keeps none and forgets those kept.
void KeepParsedSceneFiles(std::size_t max_files);

class SceneLoader {
 public:
  SceneLoader(Engine& engine, const Registry& registry, std::string file);
  ~SceneLoader();
  SceneLoader(const SceneLoader&) = delete;
  SceneLoader& operator=(const SceneLoader&) = delete;

  // The scene's root objects, fields filled and bindings resolved; nothing on error.
  std::optional<std::vector<std::unique_ptr<SceneObject>>> Load(const std::string& text);
  [[nodiscard]] const std::string& error() const { return error_; }

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
  std::string error_;
};

}  // namespace host
