// Scene objects and their lifetime: finding, hiding, destroying now and later, handles
// that outlive what they point at, and components on objects that start hidden.
#include <gtest/gtest.h>

#include "host/engine.h"
#include "host/registry.h"
#include "platform/headless/headless_backend.h"

namespace tobira::testing {
namespace {

// Counts how often the engine calls each hook, and reaches another object through a reference that
// the scene file fills in.
class Probe : public host::Component {
 public:
  void Awake() override { ++awakes; }
  void Start() override { ++starts; }
  void Update() override { ++updates; }
  void Poke() { target->SetActive(false); }
  int awakes = 0, starts = 0, updates = 0;
  host::ObjRef target;
};

host::Registry& TestRegistry() {
  static host::Registry* r = [] {
    auto* reg = new host::Registry();
    reg->Register<Probe>("Probe").op("Poke", &Probe::Poke).field("target", &Probe::target, "the object it pokes");
    return reg;
  }();
  return *r;
}

class EngineTest : public ::testing::Test {
 protected:
  // Loads a scene where two probes point at each other, one on a hidden object, and where the name
  // Twin occurs twice: as the second root and as a child of the third root, Parent.
  void SetUp() override {
    engine.log().set_echo(false);
    auto err = engine.LoadSceneText(R"(
objects:
  - name: Root
    children:
      - {name: Shown, components: [{Probe: {target: Hidden}}]}
      - {name: Hidden, active: false, components: [{Probe: {target: Shown}}]}
  - name: Twin
  - name: Parent
    children:
      - {name: Twin}
)",
                                    "e.yaml", "e");
    ASSERT_FALSE(err) << *err;
  }
  // Walks the children of each root instead of calling Find, because Find passes over hidden
  // objects and the tests need the probe on Hidden. Despite the parameter's name it compares plain
  // names, one level below the roots, and throws when none matches.
  Probe& ProbeOn(const char* path) {
    for (const auto& r : engine.roots())
      for (const auto& c : r->children())
        if (c->name() == path) return *c->GetComponent<Probe>();
    throw std::runtime_error(path);
  }
  platform::HeadlessBackend backend{0.25};
  host::MemoryStore store;
  // Declared last because it takes pointers to the backend's audio and system and to the store;
  // members are destroyed in reverse order, so the engine goes first.
  host::Engine engine{TestRegistry(), {&backend.audio(), &store, &backend.system()}, "."};
};

TEST_F(EngineTest, FindAnswersActiveObjectsByNameOrPathInSceneOrder) {
  // Both Twins match, and the root one comes first in scene order; the full path below picks the
  // other.
  EXPECT_EQ(engine.Find("Twin"), engine.roots()[1].get());
  EXPECT_EQ(engine.Find("Parent/Twin"), engine.roots()[2]->children()[0].get());
  EXPECT_EQ(engine.Find("Hidden"), nullptr);
  EXPECT_EQ(engine.FindFirst<Probe>(), &ProbeOn("Shown"));
  engine.Find("Shown")->SetActive(false);
  EXPECT_EQ(engine.FindFirst<Probe>(), nullptr) << "components on hidden objects are not found";
}

TEST_F(EngineTest, AComponentOnAHiddenObjectWakesAndStartsWhenFirstShown) {
  Probe& hidden = ProbeOn("Hidden");
  engine.Frame(0.25);
  EXPECT_EQ(hidden.awakes + hidden.starts + hidden.updates, 0);
  ProbeOn("Hidden").game_object().SetActive(true);
  engine.Frame(0.25);
  EXPECT_EQ(hidden.awakes, 1);
  EXPECT_EQ(hidden.starts, 1);
  EXPECT_EQ(hidden.updates, 1);
  EXPECT_EQ(ProbeOn("Shown").awakes, 1);
}

TEST_F(EngineTest, DestroyAfterADelayLandsInTheFrameItFallsDue) {
  host::SceneObject& twin = *engine.Find("Twin");
  auto handle = twin.handle();
  // Due at 0.5 s: the first frame brings the time to 0.25 and the object lives, the second brings
  // it to 0.5 and it is gone.
  engine.Destroy(twin, 0.5);
  engine.Frame(0.25);
  EXPECT_TRUE(handle.alive());
  engine.Frame(0.25);
  EXPECT_FALSE(handle.alive());
  EXPECT_EQ(handle.get(), nullptr);
  // With the root Twin removed the roots are Root and Parent, so Parent has moved from index 2 to
  // index 1.
  EXPECT_EQ(engine.Find("Twin"), engine.roots()[1]->children()[0].get()) << "the other Twin stays";
}

TEST_F(EngineTest, AReferenceToADestroyedObjectLogsAndDoesNothing) {
  Probe& shown = ProbeOn("Shown");
  // Reached by index because Find would answer null for the hidden object, and dereferencing that
  // would crash the test.
  engine.Destroy(*engine.Find("Root")->children()[1]);  // Hidden, the probe's target
  // The destroy takes effect during a frame, so the reference is checked only after one has run.
  engine.Frame(0.25);
  EXPECT_FALSE(shown.target.alive());
  shown.Poke();  // would hide a destroyed object
  EXPECT_TRUE(engine.log().Contains("a rule used an object reference that is empty or destroyed"));
  EXPECT_TRUE(engine.Find("Shown")->active());
}

TEST_F(EngineTest, ASceneLoadReplacesEverythingThatIsNotKept) {
  engine.Keep(*engine.Find("Parent/Twin"));  // keeping a child keeps its root
  // Root and the first Twin go, while Parent stays along with its child.
  ASSERT_FALSE(engine.LoadSceneText("objects:\n  - {name: Next}\n", "n.yaml", "next"));
  EXPECT_EQ(engine.scene_name(), "next");
  EXPECT_EQ(engine.Find("Root"), nullptr);
  EXPECT_NE(engine.Find("Parent/Twin"), nullptr);
  EXPECT_NE(engine.Find("Next"), nullptr);
}

// A tool that shows nothing leaves drawing out of the frame; everything else runs.
TEST_F(EngineTest, AFrameWithoutDrawingBuildsNoDisplayList) {
  ASSERT_FALSE(engine.LoadSceneText("objects:\n  - {name: Pic, size: [10, 10], image: a.svg}\n", "d.yaml", "d"));
  engine.set_drawing(false);
  engine.Frame(0.25);
  EXPECT_TRUE(engine.display_list().items.empty());
  // The clock moves on although nothing was drawn, so switching drawing back on continues from the
  // same time.
  EXPECT_DOUBLE_EQ(engine.time(), 0.25);
  engine.set_drawing(true);
  engine.Frame(0.25);
  EXPECT_EQ(engine.display_list().items.size(), 1U);
}

TEST_F(EngineTest, TimeAdvancesByTheFrameTime) {
  engine.Frame(0.25);
  engine.Frame(0.5);
  EXPECT_DOUBLE_EQ(engine.time(), 0.75);
  EXPECT_FLOAT_EQ(engine.delta_time(), 0.5F);
  EXPECT_EQ(engine.frame_count(), 2);
}

// The tree walks go parents first, in scene order; a visitor answering false leaves that
// object's children out, and a search answers its first match.
TEST_F(EngineTest, TreeWalksGoInSceneOrderAndLeaveOutWhatTheVisitorRefuses) {
  host::SceneObject* a = engine.CreateObject("A");
  host::SceneObject* b = engine.CreateObject("B", a);
  engine.CreateObject("C", b);
  host::SceneObject* d = engine.CreateObject("D", a);
  engine.CreateObject("C", d);
  b->SetActive(false);

  std::vector<std::string> all, shown;
  host::WalkTree(*a, [&](const host::SceneObject& o) { all.push_back(o.path()); });
  host::WalkTree(*a, [&](host::SceneObject& o) {
    if (!o.active_self()) return false;
    shown.push_back(o.path());
    return true;
  });
  EXPECT_EQ(all, (std::vector<std::string>{"A", "A/B", "A/B/C", "A/D", "A/D/C"}));
  EXPECT_EQ(shown, (std::vector<std::string>{"A", "A/D", "A/D/C"}));

  const struct {
    const char* name;
    const char* found;  // path of the first match, or nullptr
  } cases[] = {
      {"A", "A"},          // the object the search starts from
      {"C", "A/B/C"},      // two match: the first in scene order, hidden or not
      {"D", "A/D"},        // after a whole earlier branch
      {"Shown", nullptr},  // elsewhere in the scene, not under A
  };
  for (const auto& c : cases) {
    const host::SceneObject* o = host::FindInTree(*a, [&](const host::SceneObject& x) { return x.name() == c.name; });
    if (c.found == nullptr) {
      EXPECT_EQ(o, nullptr) << c.name;
    } else {
      ASSERT_NE(o, nullptr) << c.name;
      EXPECT_EQ(o->path(), c.found) << c.name;
    }
  }
}

}  // namespace
}  // namespace tobira::testing
