// A save must land whole or not at all, even when the process dies in the middle of it.
// A child process saves in a loop through the room's real save operation and the frame's
// commit; the test kills it at random moments and checks every reopened store.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <random>
#include <vector>

#include "app/game_registry.h"
#include "flow/saved_progress.h"
#include "host/engine.h"
#include "host/registry.h"
#include "host/sqlite_store.h"
#include "platform/headless/headless_backend.h"
#include "state/flag_manager.h"
#include "tests/support/temp_dir.h"

namespace tobira::testing {
namespace {

constexpr int kKills = 220;
constexpr int kFlags = FlagManager::kCount;

// The flag row of save number g: flags 0..31 spell g, the rest are bits mixed from g, so
// two different saves differ in about half of their flags and a mix of two is never a row.
bool PatternBit(std::uint32_t g, int i) {
  if (i < 32) return (g >> i) & 1U;
  std::uint64_t z = (static_cast<std::uint64_t>(g) << 8) + static_cast<std::uint64_t>(i / 64) + 0x9E3779B97F4A7C15ULL;
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
  z ^= z >> 31;
  return (z >> (i % 64)) & 1U;
}

// The room's real save operation on a store at `path`: each Save writes one flag row and
// runs the frame that commits it. Exits the process when the store or the room cannot be set up.
class SavingRoom {
 public:
  explicit SavingRoom(const std::string& path)
      : opened_(host::SqliteStore::Open(path)),
        engine_(tobira::GameRegistry(), {&backend_.audio(), opened_.store.get(), &backend_.system()},
                TOBIRA_CONTENT_DIR) {
    if (!opened_.store || !opened_.problems.empty()) _exit(3);
    engine_.log().set_echo(false);
    std::string room =
        "objects:\n  - {name: Managers, components: [FlagManager, GdManager, FadeManager, AudioManager]}\n"
        "  - name: Room\n    components:\n      - Moves: {PanelRooms: null, PanelItems: null";
    for (int n = 1; n <= 10; ++n) room += ", Waku" + std::to_string(n) + ": null";
    if (engine_.LoadSceneText(room + "}\n", "crash_room.yaml", "room1")) _exit(4);
    const host::TypeInfo* moves = engine_.registry().Find("Moves");
    save_ = moves->FindOp("Save");
    moves_ = engine_.FindFirst(*moves);
  }

  void Save(std::uint32_t g) {
    auto& flags = FlagManager::Instance()->flags;
    for (int i = 0; i < kFlags; ++i) flags[static_cast<std::size_t>(i)] = PatternBit(g, i);
    save_->handler(*moves_);
    engine_.Frame(1.0 / 60.0);  // step 8 commits the 256 writes
  }

 private:
  host::SqliteStore::Opened opened_;
  platform::HeadlessBackend backend_{1.0 / 60.0};
  host::Engine engine_;
  const host::OpInfo* save_ = nullptr;
  host::Component* moves_ = nullptr;
};

// The child: saves 1, 2, 3, ... from `first` on, one save per frame, until it is killed,
// writing a byte to `ready_fd` as each save is committed.
[[noreturn]] void SaveForever(const std::string& path, std::uint32_t first, int ready_fd) {
  SavingRoom room(path);
  for (std::uint32_t g = first;; ++g) {
    room.Save(g);
    if (write(ready_fd, "r", 1) != 1) _exit(5);
  }
}

// Microseconds one save takes on this machine (the median of a few), so that a kill can
// land anywhere in a save on a fast desktop and on a slow or emulated CPU alike.
long MeasureSaveMicros(const std::string& path) {
  SavingRoom room(path);
  std::vector<long> times;
  for (std::uint32_t g = 1; g <= 9; ++g) {
    const auto start = std::chrono::steady_clock::now();
    room.Save(g);
    times.push_back(static_cast<long>(
        std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start).count()));
  }
  std::sort(times.begin(), times.end());
  return times[times.size() / 2];
}

// The save number a reopened store holds, or nothing when its rows are not one save.
std::optional<std::uint32_t> StoredSave(const host::KeyValueStore& store, std::string* why) {
  std::uint32_t g = 0;
  for (int i = 0; i < 32; ++i)
    if (store.GetInt(FlagKey(i), 0) != 0) g |= 1U << i;
  for (int i = 0; i < kFlags; ++i) {
    if (!store.HasKey(FlagKey(i))) {
      *why = FlagKey(i) + " is missing";
      return std::nullopt;
    }
    if ((store.GetInt(FlagKey(i)) != 0) != PatternBit(g, i)) {
      *why = FlagKey(i) + " does not belong to save " + std::to_string(g);
      return std::nullopt;
    }
  }
  return g;
}

TEST(SaveCrash, EveryKillLeavesExactlyOneWholeSave) {
  TempDir dir;
  const std::string path = dir / "store.db";
  tobira::GameRegistry();  // built once, before the children are forked
  // Each kill lands after the child has committed one to four saves, somewhere in the save
  // after: counted by the child's own word, so a loaded machine that stalls it changes nothing.
  const long save_us = MeasureSaveMicros(dir / "measure.db");
  std::mt19937 rng(20261223);
  std::uniform_int_distribution<int> commits(1, 4);
  std::uniform_int_distribution<long> delay_us(0, std::max(1500L, save_us));
  std::uint32_t last = 0;
  int advanced = 0;
  for (int kill_no = 0; kill_no < kKills; ++kill_no) {
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const std::uint32_t first = last + 1;
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      close(ready[0]);
      SaveForever(path, first, ready[1]);
    }
    close(ready[1]);
    const int wanted = commits(rng);
    int committed = 0;
    for (char byte = 0; committed < wanted && read(ready[0], &byte, 1) == 1;) ++committed;
    const bool started = committed > 0;
    usleep(static_cast<useconds_t>(delay_us(rng)));
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    close(ready[0]);  // only now: a child writing to a closed pipe would end by itself
    ASSERT_TRUE(started) << "the saving child failed before its first save (exit " << WEXITSTATUS(status) << ")";
    ASSERT_TRUE(WIFSIGNALED(status)) << "kill " << kill_no;

    auto opened = host::SqliteStore::Open(path);
    ASSERT_NE(opened.store, nullptr);
    ASSERT_TRUE(opened.problems.empty()) << opened.problems.front();
    std::string why;
    const auto g = StoredSave(*opened.store, &why);
    ASSERT_TRUE(g.has_value()) << "kill " << kill_no << ": " << why;
    ASSERT_GE(*g, first + static_cast<std::uint32_t>(committed) - 1)
        << "kill " << kill_no << ": a committed save was lost";
    if (*g > first) ++advanced;
    last = *g;
  }
  EXPECT_GT(advanced, kKills / 2) << "most kills should land after more than the first save";
}

}  // namespace
}  // namespace tobira::testing
