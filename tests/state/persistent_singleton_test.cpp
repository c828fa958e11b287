// The single-instance lookup and the managers' creation steps.
#include <gtest/gtest.h>

#include "flow/fade_manager.h"
#include "flow/register.h"
#include "platform/headless/headless_backend.h"
#include "state/flag_manager.h"
#include "state/flags.h"
#include "state/register.h"

namespace tobira::testing {
namespace {

// A per-scene manager: looked up like the persistent ones, but with no creation step.
class LocalManager : public PersistentSingleton<LocalManager> {
 public:
  // The tests below count the line "LocalManageris nothing", which starts with exactly this text.
  static constexpr const char* kTypeName = "LocalManager";
  int tag = 0;
};

// A component whose rules look up the flag store.
class FlagReader : public host::Component {
 public:
  void Read() { last = Flag(5); }
  bool last = false;
};

// A bystander with no behaviour: whether it is still there after a duplicate manager goes tells a
// removed object from a removed component.
class Tagged : public host::Component {};

// Built on first use and never deleted, so it outlives the engine of each test that is handed it.
host::Registry& SingletonRegistry() {
  static host::Registry* r = [] {
    auto* reg = new host::Registry();
    RegisterStateTypes(*reg);
    RegisterFlowTypes(*reg);
    reg->Register<LocalManager>("LocalManager").field("tag", &LocalManager::tag, "which copy this is");
    // The declared use is what the refusal in the last test rests on: loading checks it before
    // Read ever runs.
    reg->Register<FlagReader>("FlagReader").op("Read", &FlagReader::Read).uses({"FlagManager"});
    reg->Register<Tagged>("Tagged");
    return reg;
  }();
  return *r;
}

// Engine, log and store are new for each test; only the registry is shared.
class Singletons : public ::testing::Test {
 protected:
  Singletons() { engine.log().set_echo(false); }
  // A failed ASSERT here returns from Load only, so the test is marked failed but its body runs
  // on.
  void Load(const std::string& yaml) {
    auto err = engine.LoadSceneText(yaml, "s.yaml", "s");
    ASSERT_FALSE(err) << *err;
  }
  // Matches whole lines, not parts of them, over everything logged since the test began, so counts
  // add up across scene loads.
  std::size_t Count(const std::string& line) const {
    std::size_t n = 0;
    for (const auto& l : engine.log().lines()) n += l == line ? 1 : 0;
    return n;
  }
  platform::HeadlessBackend backend{0.25};
  host::MemoryStore store;
  // Declared last because it holds pointers to the backend and the store: members are destroyed in
  // reverse order, so the engine goes first.
  host::Engine engine{SingletonRegistry(), {&backend.audio(), &store, &backend.system()}, "."};
};

TEST_F(Singletons, AFilledSlotAnswersTheSameComponentWithoutSearching) {
  Load("objects:\n  - {name: M, components: [FlagManager]}\n");
  FlagManager* first = FlagManager::Instance();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(FlagManager::Instance(), first);
  EXPECT_EQ(&first->game_object(), engine.Find("M"));
}

TEST_F(Singletons, NothingFoundLogsTheTypeNameFollowedByIsNothingOnEveryCall) {
  Load("objects:\n  - {name: Empty}\n");
  EXPECT_EQ(FlagManager::Instance(), nullptr);
  EXPECT_EQ(FlagManager::Instance(), nullptr);
  EXPECT_EQ(Count("FlagManageris nothing"), 2U);
  // A rule reading a flag then is skipped: false, no crash.
  EXPECT_FALSE(Flag(78));
  SetFlag(78);
  // The two lines from before, plus one from Flag(78) and one from SetFlag(78).
  EXPECT_EQ(Count("FlagManageris nothing"), 4U);
}

TEST_F(Singletons, ADestroyedComponentCountsAsNothing) {
  Load("objects:\n  - {name: L, components: [{LocalManager: {tag: 1}}]}\n");
  ASSERT_NE(LocalManager::Instance(), nullptr);
  engine.Destroy(*LocalManager::Instance());
  // The lookup is checked only once a frame has run after Destroy.
  engine.Frame(0.25);
  EXPECT_EQ(LocalManager::Instance(), nullptr);
  EXPECT_EQ(Count("LocalManageris nothing"), 1U);
}

// The tag tells the copies apart: an answer of 1 after the second load would be the first scene's
// component.
TEST_F(Singletons, APerSceneManagerIsFoundAfreshInTheNextScene) {
  Load("objects:\n  - {name: L, components: [{LocalManager: {tag: 1}}]}\n");
  EXPECT_EQ(LocalManager::Instance()->tag, 1);
  Load("objects:\n  - {name: L, components: [{LocalManager: {tag: 2}}]}\n");
  EXPECT_EQ(LocalManager::Instance()->tag, 2);
  EXPECT_EQ(Count("LocalManageris nothing"), 0U);
}

TEST_F(Singletons, FlagsSurviveSceneLoadsAndADuplicateFlagManagerGoesWithItsWholeObject) {
  Load("objects:\n  - {name: Managers, components: [FlagManager, GdManager]}\n");
  FlagManager* kept = FlagManager::Instance();
  SetFlag(78);
  WriteConsentFlag(1, true);
  // Tagged shares the duplicate's object and must go with it, while Other shows that the rest of
  // the new scene stays.
  Load("objects:\n  - {name: Copy, components: [FlagManager, GdManager, Tagged]}\n  - {name: Other}\n");
  EXPECT_EQ(FlagManager::Instance(), kept);
  EXPECT_TRUE(Flag(78));
  EXPECT_TRUE(ConsentFlag(1));
  EXPECT_EQ(engine.Find("Copy"), nullptr) << "the duplicate's object and its other components are gone";
  EXPECT_NE(engine.Find("Managers"), nullptr);
  EXPECT_NE(engine.Find("Other"), nullptr);
}

// Unlike a second FlagManager, which takes its whole object along, a second FadeManager leaves the
// object and its Tagged in place.
TEST_F(Singletons, ADuplicateFadeManagerRemovesOnlyItself) {
  Load("objects:\n  - {name: Managers, components: [FadeManager]}\n");
  FadeManager* kept = FadeManager::Instance();
  Load("objects:\n  - {name: Copy, components: [FadeManager, Tagged]}\n");
  EXPECT_EQ(FadeManager::Instance(), kept);
  host::SceneObject* copy = engine.Find("Copy");
  ASSERT_NE(copy, nullptr) << "the object stays";
  EXPECT_NE(copy->GetComponent<Tagged>(), nullptr) << "its other components keep working";
  EXPECT_EQ(copy->GetComponent<FadeManager>(), nullptr);
}

TEST_F(Singletons, ResetFlagsGivesANewArrayOfTheSameLengthAllFalse) {
  Load("objects:\n  - {name: M, components: [FlagManager]}\n");
  // Both ends of the array and two flags between them.
  for (int i : {0, 78, 149, 255}) SetFlag(i);
  FlagManager::Instance()->ResetFlags();
  // Checked before the loop because an index outside the array also reads as false, so a shortened
  // array would pass the loop unnoticed.
  ASSERT_EQ(FlagManager::Instance()->flags.size(), 256U);
  for (int i = 0; i < 256; ++i) EXPECT_FALSE(Flag(i)) << i;
}

// Each index is just past an end: 256 and -1 for the 256 flags, 2 for the two consent flags.
TEST_F(Singletons, AFlagIndexOutsideTheArrayIsLoggedAndIgnored) {
  Load("objects:\n  - {name: M, components: [FlagManager, GdManager]}\n");
  SetFlag(256);
  EXPECT_FALSE(Flag(-1));
  WriteConsentFlag(2, true);
  EXPECT_TRUE(engine.log().Contains("flag index 256 outside 0..255"));
  EXPECT_TRUE(engine.log().Contains("flag index -1 outside 0..255"));
  EXPECT_TRUE(engine.log().Contains("consent flag index 2 outside 0..1"));
}

TEST_F(Singletons, ASceneWhoseRulesNeedAManagerThatIsNowhereIsRefused) {
  // Called directly because Load would fail the test on an error. The components key is on the
  // third line of this text, hence r.yaml:3 in the message.
  auto err = engine.LoadSceneText("objects:\n  - name: R\n    components: [FlagReader]\n", "r.yaml", "r");
  ASSERT_TRUE(err);
  EXPECT_EQ(*err,
            "r.yaml:3: component FlagReader looks up FlagManager, but no FlagManager is in this scene or kept from an "
            "earlier one");
  // Once a kept FlagManager exists, the same scene loads.
  Load("objects:\n  - {name: M, components: [FlagManager]}\n");
  EXPECT_FALSE(engine.LoadSceneText("objects:\n  - name: R\n    components: [FlagReader]\n", "r.yaml", "r"));
}

}  // namespace
}  // namespace tobira::testing
