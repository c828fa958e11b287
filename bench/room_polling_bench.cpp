// One frame of the room's polling components (IconShowDel, ItemIcon, ImageDel): 27 checks
// and up to 38 flag reads through FlagManager's lookup. Goal: under 1 microsecond per
// frame, with no allocation (counted by the replaced operator new below).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <new>
#include <string>

#include "app/game_registry.h"
#include "host/engine.h"
#include "host/registry.h"
#include "items/visibility.h"
#include "platform/headless/headless_backend.h"
#include "state/flag_manager.h"
#include "tests/support/room_scene_text.h"

namespace {
long g_allocations = 0;
}  // namespace

// The replacements below pair malloc with free; GCC cannot tell that they replace the
// global pair and reports a mismatch where they are inlined.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

// Counting every allocation of the benchmark binary; it only adds one increment.
void* operator new(std::size_t size) {
  ++g_allocations;
  if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

std::string PollingScene() {
  return R"(
objects:
  - name: Managers
    components: [FlagManager, GdManager, FadeManager, AudioManager]
  - name: Bar
    children:
      - name: "Icon{n}"
        repeat: {var: n, from: 1, to: 10, step: [100, 0]}
        size: [90, 90]
        image: "standin:{n}"
        children:
          - {name: "Icon{n}_1", image: "standin:a"}
          - {name: "Icon{n}_2", image: "standin:b"}
  - name: Scenery
    children:
      - {name: "Kesi{n}", repeat: {var: n, from: 1, to: 9}, image: "standin:k"}
  - name: Pollers
    components:
)" + tobira::testing::RoomPollingComponents();
}

void BM_RoomPollingFrame(benchmark::State& state) {
  platform::HeadlessBackend backend{1.0 / 60};
  host::MemoryStore store;
  host::Engine engine{tobira::GameRegistry(), {&backend.audio(), &store, &backend.system()}, TOBIRA_CONTENT_DIR};
  engine.log().set_echo(false);
  if (auto err = engine.LoadSceneText(PollingScene(), "bench.yaml", "bench")) {
    state.SkipWithError(err->c_str());
    return;
  }
  engine.Frame(1.0 / 60);
  // Half-way through a game: some items held, some used up, some scenery changed.
  auto& flags = tobira::FlagManager::Instance()->flags;
  for (int f : {1, 2, 3, 4, 5, 7, 9, 21, 27, 79, 81, 85, 89, 112, 118, 119}) flags[static_cast<std::size_t>(f)] = true;
  auto* icons = engine.FindFirst<tobira::IconShowDel>();
  auto* states = engine.FindFirst<tobira::ItemIcon>();
  auto* scenery = engine.FindFirst<tobira::ImageDel>();
  const long before = g_allocations;
  for (auto _ : state) {
    icons->Update();
    states->Update();
    scenery->Update();
  }
  state.counters["allocs_per_frame"] =
      benchmark::Counter(static_cast<double>(g_allocations - before), benchmark::Counter::kAvgIterations);
  if (!engine.log().lines().empty()) state.SkipWithError(engine.log().lines().front().c_str());
}
BENCHMARK(BM_RoomPollingFrame);

}  // namespace
