// The frame runs its steps in one fixed order; a recording component lists the hooks it saw.
#include <gtest/gtest.h>

#include "host/engine.h"
#include "host/registry.h"
#include "platform/headless/headless_backend.h"

namespace tobira::testing {
namespace {

// The engine builds each Recorder itself from the scene text, so a test cannot hand it a vector.
// The hooks write through this pointer instead, which SetUp aims at the list of the running test.
std::vector<std::string>* g_seen = nullptr;

class Recorder : public host::Component {
 public:
  void Awake() override { g_seen->push_back(game_object().name() + ".Awake"); }
  void Start() override {
    g_seen->push_back(game_object().name() + ".Start");
    // Only A schedules work: a call by name, a routine and a move, all from the frame that starts
    // it. B shows where the plain hooks fall beside them.
    if (game_object().name() == "A") {
      Invoke("Later", 0.5);
      engine().StartRoutine(*this, Steps());
      engine().MoveTo(game_object(), {100, 0, 0}, 0.5F);
    }
  }
  void Update() override { g_seen->push_back(game_object().name() + ".Update"); }
  void OnGUI() override { g_seen->push_back(game_object().name() + ".OnGUI"); }
  void Tapped() { g_seen->push_back(game_object().name() + ".Tapped"); }
  void Later() { g_seen->push_back(game_object().name() + ".Later"); }
  host::Routine Steps() {
    g_seen->push_back("routine.first");
    co_yield host::kNextFrame;
    g_seen->push_back("routine.second");
  }
};

host::Registry& FrameOrderRegistry() {
  static host::Registry* r = [] {
    auto* reg = new host::Registry();
    // Both operations are found by name: the scene text binds Tapped to A's button, and Invoke is
    // given Later as a string.
    reg->Register<Recorder>("Recorder").op("Tapped", &Recorder::Tapped).op("Later", &Recorder::Later);
    return reg;
  }();
  return *r;
}

class FrameOrder : public ::testing::Test {
 protected:
  void SetUp() override {
    // Must come before the load, because Awake already runs inside LoadSceneText and writes
    // through the pointer.
    g_seen = &seen;
    engine.log().set_echo(false);
    auto err = engine.LoadSceneText(R"(
objects:
  - name: A
    size: [100, 100]
    button: [Recorder.Tapped]
    components: [Recorder]
  - name: B
    components: [Recorder]
)",
                                    "order.yaml", "order");
    ASSERT_FALSE(err) << *err;
  }
  // Backend and store come before the engine, which takes their addresses: members are destroyed
  // in reverse order, so both outlive it.
  platform::HeadlessBackend backend{0.25};
  host::MemoryStore store;
  host::Engine engine{FrameOrderRegistry(), {&backend.audio(), &store, &backend.system()}, "."};
  std::vector<std::string> seen;
};

TEST_F(FrameOrder, HooksRunInTheDocumentedOrder) {
  EXPECT_EQ(seen, (std::vector<std::string>{"A.Awake", "B.Awake"}));
  seen.clear();
  engine.Tap(540, 960);  // the centre of A
  engine.Frame(0.25);
  // input, scene start (with the routine's first step), every frame, overlay
  EXPECT_EQ(seen, (std::vector<std::string>{"A.Tapped", "A.Start", "routine.first", "B.Start", "A.Update", "B.Update",
                                            "A.OnGUI", "B.OnGUI"}));
  seen.clear();
  engine.Frame(0.25);
  EXPECT_EQ(seen, (std::vector<std::string>{"A.Update", "B.Update", "routine.second", "A.OnGUI", "B.OnGUI"}));
  seen.clear();
  engine.Frame(0.25);  // 0.75 s: the call scheduled at 0.25 s for 0.5 s later
  EXPECT_EQ(seen, (std::vector<std::string>{"A.Update", "B.Update", "A.Later", "A.OnGUI", "B.OnGUI"}));
  EXPECT_EQ(engine.Find("A")->local_position().x, 100.0F) << "the tween ends in the frame its time is up";
  EXPECT_EQ(store.commits(), 3) << "the store commits once a frame";
}

TEST_F(FrameOrder, ATweenMovesFromTheFrameAfterItStartsAndEndsOnItsTarget) {
  host::SceneObject& a = *engine.Find("A");
  std::vector<float> xs;
  for (int i = 0; i < 4; ++i) {
    engine.Frame(0.25);
    xs.push_back(a.local_position().x);
  }
  // The first frame only starts the move. One frame later half the time is gone and 100 * (1 - 0.5
  // * 0.5) gives 75; the fourth value shows that A stays on its target.
  EXPECT_EQ(xs, (std::vector<float>{0, 75, 100, 100}));  // eased out over 0.5 s
  EXPECT_FALSE(engine.IsMoving(a));
}

TEST_F(FrameOrder, ANewMoveOnTheSameObjectReplacesTheRunningOne) {
  host::SceneObject& a = *engine.Find("A");
  engine.Frame(0.25);
  // A duration of zero places A at once and leaves no move running. Had the first move lived on,
  // the next frame would have put A at 75.
  engine.MoveTo(a, {-40, 0, 0}, 0);
  EXPECT_EQ(a.local_position().x, -40.0F);
  EXPECT_FALSE(engine.IsMoving(a));
  engine.Frame(0.25);
  EXPECT_EQ(a.local_position().x, -40.0F);
}

TEST_F(FrameOrder, PendingCallsAndRoutinesOfADestroyedComponentNeverRun) {
  engine.Frame(0.25);  // starts A: schedules Later for 0.75 s; the routine waits
  engine.Destroy(*engine.Find("A"));
  engine.Frame(0.25);  // A still runs this frame; the destroy lands in step 7
  seen.clear();
  // This frame reaches 0.75 s, when Later would have been due; the one after it would catch a late
  // call.
  engine.Frame(0.25);
  engine.Frame(0.25);
  // rfind from position 0 can match only at the start, so this tests for a prefix.
  for (const auto& s : seen) EXPECT_EQ(s.rfind("A.", 0), std::string::npos) << s;
  EXPECT_EQ(engine.Find("A"), nullptr);
}

}  // namespace
}  // namespace tobira::testing
