// Saving and continuing on the real store: one Save (256 writes and the frame's commit, a
// synced transaction on disk) and one continue (all flags cleared, then read back), plus
// opening the store at start. The store lives in ./save_bench_store of the working folder,
// so the figures are those of the disk the bench runs on.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "app/game_registry.h"
#include "flow/saved_progress.h"
#include "host/engine.h"
#include "host/registry.h"
#include "host/sqlite_store.h"
#include "platform/headless/headless_backend.h"
#include "state/flag_manager.h"

namespace {

const std::string kFolder = "save_bench_store";
const std::string kPath = kFolder + "/store.db";

struct SaveWorld {
  host::SqliteStore::Opened opened;
  platform::HeadlessBackend backend{1.0 / 60};
  std::unique_ptr<host::Engine> engine;
  const host::OpInfo* save = nullptr;
  host::Component* moves = nullptr;

  SaveWorld() {
    std::filesystem::remove_all(kFolder);
    opened = host::SqliteStore::Open(kPath);
    if (!opened.store) throw std::runtime_error(opened.problems.front());
    engine = std::make_unique<host::Engine>(tobira::GameRegistry(),
                                            host::Services{&backend.audio(), opened.store.get(), &backend.system()},
                                            TOBIRA_CONTENT_DIR);
    engine->log().set_echo(false);
    std::string room =
        "objects:\n  - {name: Managers, components: [FlagManager, GdManager, FadeManager, AudioManager]}\n"
        "  - name: Room\n    components:\n      - Moves: {PanelRooms: null, PanelItems: null";
    for (int n = 1; n <= 10; ++n) room += ", Waku" + std::to_string(n) + ": null";
    if (auto err = engine->LoadSceneText(room + "}\n", "bench.yaml", "room1")) throw std::runtime_error(*err);
    const host::TypeInfo* type = engine->registry().Find("Moves");
    save = type->FindOp("Save");
    moves = engine->FindFirst(*type);
    engine->Frame(1.0 / 60);
  }
};

// The room's Save and the commit that lands it; a flag changes each time, as in play.
void BM_Save(benchmark::State& state) {
  SaveWorld w;
  auto& flags = tobira::FlagManager::Instance()->flags;
  std::size_t i = 1;
  for (auto _ : state) {
    flags[i] = !flags[i];
    i = i % 255 + 1;
    w.save->handler(*w.moves);
    w.opened.store->Commit();
  }
}
BENCHMARK(BM_Save)->Unit(benchmark::kMillisecond);

// Continue's flag steps: all 256 cleared, then each read from the store.
void BM_Continue(benchmark::State& state) {
  SaveWorld w;
  w.save->handler(*w.moves);
  w.opened.store->Commit();
  for (auto _ : state) {
    tobira::FlagManager::Instance()->ResetFlags();
    tobira::ReadGameFlags(*w.opened.store);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_Continue)->Unit(benchmark::kMicrosecond);

// Opening the store at start with a full save in it (check, journal setup, read all keys).
void BM_OpenStore(benchmark::State& state) {
  {
    SaveWorld w;
    w.save->handler(*w.moves);
    w.opened.store->Commit();
  }
  for (auto _ : state) {
    auto opened = host::SqliteStore::Open(kPath);
    benchmark::DoNotOptimize(opened.store->GetInt("flag078"));
  }
}
BENCHMARK(BM_OpenStore)->Unit(benchmark::kMillisecond);

}  // namespace
