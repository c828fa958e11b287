// Scene files in, a scene or a load error out. The input is the scene's text, optionally
// followed by files it includes ("#=file room1_windows.yaml" lines start each one), all
// written to a content folder of their own. A scene that loads runs a few frames, so its
// components start with the fields the file gave them.
#include <cstddef>
#include <cstdint>

#include "app/game_registry.h"
#include "host/engine.h"
#include "host/registry.h"
#include "host/store.h"
#include "platform/headless/headless_backend.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const tobira::fuzz::Scratch content("scenes");
  content.Empty("scenes");
  const auto files = tobira::fuzz::SplitFiles(data, size, "s.yaml");
  for (std::size_t i = 1; i < files.size(); ++i) content.Write("scenes/" + files[i].first, files[i].second);

  platform::HeadlessBackend backend;
  host::MemoryStore store;
  host::Engine engine(tobira::GameRegistry(), {&backend.audio(), &store, &backend.system()}, content.path());
  engine.log().set_echo(false);
  if (!engine.LoadSceneText(files[0].second, content.path() + "/scenes/s.yaml", "s"))
    for (int i = 0; i < 3; ++i) engine.Frame(0.25);
  return 0;
}
