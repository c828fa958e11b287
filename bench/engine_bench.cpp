// The engine's per-frame costs: the single-instance lookup on a filled slot, one idle frame
// of a scene with a few hundred objects (no input, nothing moving), and the hit test that
// every pointer event runs.
#include <benchmark/benchmark.h>

#include <string>

#include "app/game_registry.h"
#include "host/engine.h"
#include "host/registry.h"
#include "platform/headless/headless_backend.h"
#include "state/flag_manager.h"

namespace {

struct World {
  platform::HeadlessBackend backend{1.0 / 60};
  host::MemoryStore store;
  host::Engine engine{tobira::GameRegistry(), {&backend.audio(), &store, &backend.system()}, TOBIRA_CONTENT_DIR};
  explicit World(const std::string& yaml) {
    engine.log().set_echo(false);
    if (auto err = engine.LoadSceneText(yaml, "bench.yaml", "bench")) throw std::runtime_error(*err);
    engine.Frame(1.0 / 60);
  }
};

// A room-like scene: 125 stage panels on a masked strip, each with a picture and 2 arrows
// (375 objects), plus managers.
std::string RoomLikeScene() {
  return R"(
objects:
  - name: Managers
    components: [FlagManager, GdManager, FadeManager]
  - name: Frame
    pos: [0, 300]
    size: [1000, 1000]
    mask: true
    children:
      - name: Strip
        children:
          - name: "S{n}"
            repeat: {var: n, from: 1, to: 125, step: [2500, 0]}
            size: [1000, 1000]
            image: "stages/{n:03}.svg"
            children:
              - {name: "L{n}", pos: [-420, 0], size: [120, 120], image: arrow.svg}
              - {name: "R{n}", pos: [420, 0], size: [120, 120], image: arrow.svg}
)";
}

void BM_InstanceOnAFilledSlot(benchmark::State& state) {
  World w(RoomLikeScene());
  tobira::FlagManager::Instance();
  for (auto _ : state) benchmark::DoNotOptimize(tobira::FlagManager::Instance());
}
BENCHMARK(BM_InstanceOnAFilledSlot);

void BM_IdleFrameOfARoomLikeScene(benchmark::State& state) {
  World w(RoomLikeScene());
  for (auto _ : state) w.engine.Frame(1.0 / 60);
  state.counters["objects"] = 378;
}
BENCHMARK(BM_IdleFrameOfARoomLikeScene);

// A tap's hit test (a pointer event runs one; a tap two) inside the strip's frame and below it.
void BM_HitTestOfARoomLikeScene(benchmark::State& state) {
  World w(RoomLikeScene());
  const float y = state.range(0) == 0 ? 600.0F : 1700.0F;
  for (auto _ : state) benchmark::DoNotOptimize(w.engine.HitTest(540, y));
  state.counters["objects"] = 378;
}
BENCHMARK(BM_HitTestOfARoomLikeScene)->Arg(0)->Arg(1);

}  // namespace
