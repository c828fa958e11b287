// The room solver on tiny rooms whose faults are known: it must find each one, with the
// shortest way into it, and must not call a sound room faulty.
#include "tools/solver/room_solver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "rooms/rule_table.h"
#include "tests/support/temp_dir.h"

namespace tobira::testing {
namespace {

using tools::SolverOptions;
using tools::SolverReport;
using Path = std::vector<std::string>;

// The scenes around the room: the managers, a title with new game and continue, two endings.
constexpr const char* kSolverSplash = R"(
objects:
  - name: Managers
    components: [FlagManager, GdManager, FadeManager, AudioManager]
)";
constexpr const char* kTitle = R"(
objects:
  - name: Offline
  - name: Cover
  - name: Title
    components: [{MovesTitle: {NetworkWindow: Offline, NowLoding1: Cover, ResumeButton: null}}]
)";
constexpr const char* kEnding = R"(
objects:
  - name: TheEnd
)";

// A room of a few stages: the strip, the close-up strip (a close-up covers the room and has
// a close control), the ten slots, and the room's components. STAGES and CLOSEUPS are the
// placements the test gives.
std::string Room(const std::string& stages) {
  return R"(
prefabs:
  slot:
    name: "Slot{n}"
    size: [100, 100]
    button: ["ItemWaku.ITEM{n:02}waku"]
    children:
      - {name: "Waku{n}", active: false, size: [100, 100]}
objects:
  - name: RoomFrame
    size: [1000, 1000]
    mask: true
    children:
      - name: PanelRooms
        children:
)" + stages +
         R"(
  - name: CloseupFrame
    size: [1000, 1000]
    mask: true
    children:
      - name: PanelItems
        pos: [-2500, 0]
        children:
          - {name: Closeup3_1, pos: [-15000, 0], size: [1000, 1000], image: "standin:item 3", children: [
              {name: Close3_1, pos: [400, 400], size: [150, 150], button: [ItemWaku.ITEM_CLOSE]}]}
          - {name: Closeup4_1, pos: [-22500, 0], size: [1000, 1000], image: "standin:piece", children: [
              {name: Close4_1, pos: [400, 400], size: [150, 150], button: [ItemWaku.ITEM_CLOSE]}]}
  - name: Inventory
    pos: [0, -700]
    children:
      - {prefab: slot, repeat: {var: n, from: 1, to: 10, step: [100, 0]}, pos: [-450, 0]}
  - name: Room
    components:
      - Moves: {PanelRooms: PanelRooms, PanelItems: PanelItems, Waku1: Waku1, Waku2: Waku2, Waku3: Waku3,
                Waku4: Waku4, Waku5: Waku5, Waku6: Waku6, Waku7: Waku7, Waku8: Waku8, Waku9: Waku9, Waku10: Waku10}
      - ItemWaku: {PanelItems: PanelItems, Waku1: Waku1, Waku2: Waku2, Waku3: Waku3, Waku4: Waku4, Waku5: Waku5,
                   Waku6: Waku6, Waku7: Waku7, Waku8: Waku8, Waku9: Waku9, Waku10: Waku10}
)";
}

// A stage panel N with its controls, each "Name: Type.Operation".
std::string Stage(int n, std::initializer_list<std::pair<const char*, const char*>> controls) {
  std::ostringstream out;
  out << "          - {name: Stage" << n << ", pos: [" << (n - 1) * 2500 << ", 0], size: [1000, 1000], children: [";
  int i = 0;
  for (const auto& [name, op] : controls) {
    out << (i ? ", " : "") << "{name: " << name << ", pos: [" << (i * 200 - 300) << ", 0], size: [150, 150], button: ["
        << op << "]}";
    ++i;
  }
  out << "]}\n";
  return out.str();
}

class RoomSolver : public ::testing::Test {
 protected:
  SolverReport Solve(const std::string& stages, int jobs = 1, const std::string& clues = "") {
    std::filesystem::create_directories(dir / "scenes");
    if (!clues.empty()) {
      std::filesystem::create_directories(dir / "clues");
      std::ofstream(dir / "clues/room1.yaml") << clues;
    }
    Write("splash", kSolverSplash);
    Write("title", kTitle);
    Write("ending1", kEnding);
    Write("ending2", kEnding);
    Write("room1", Room(stages));
    SolverOptions options;
    options.content_dir = dir.path();
    options.verify = 4;
    options.jobs = jobs;
    return tools::SolveRoom(options);
  }
  void Write(const std::string& scene, const std::string& text) {
    std::ofstream(dir / ("scenes/" + scene + ".yaml")) << text;
  }
  static bool Has(const std::vector<int>& v, int x) { return std::find(v.begin(), v.end(), x) != v.end(); }

  TempDir dir;
};

// Stage 1 leads on to the way out through a passage that taking the piece closes for ever
// (Idou06kiva: stage 20 while flag 85 is clear; Item4get2kiva sets it).
const std::string kPassageRoom = Stage(1, {{"Passage", "Moves.Idou06kiva"}, {"Piece", "Moves.Item4get2kiva"}}) +
                                 Stage(20, {{"Leave", "Moves.GameEnding1"}, {"Back020", "Moves.STAGE001"}}) +
                                 Stage(26, {{"Back026", "Moves.STAGE001"}}) +
                                 Stage(3, {{"Hatch", "Moves.GameEnding2"}});

TEST_F(RoomSolver, FindsTheSoftlockWithTheWayIntoIt) {
  const SolverReport r = Solve(kPassageRoom);
  ASSERT_TRUE(r.error.empty()) << r.error;
  ASSERT_TRUE(r.complete);
  EXPECT_GT(r.softlock_count, 0U);
  ASSERT_FALSE(r.softlocks.empty());
  EXPECT_EQ(r.softlocks.front().path, Path({"Piece"}));
  EXPECT_EQ(r.softlocks.front().stage, 26);
  ASSERT_EQ(r.endings.size(), 2U);
  EXPECT_TRUE(r.endings[0].reached);
  EXPECT_EQ(r.endings[0].path, Path({"Passage", "Leave"}));
  EXPECT_FALSE(r.endings[1].reached);
  EXPECT_GT(r.verified, 0);
  for (const auto& p : r.problems) ADD_FAILURE() << p;
  const auto findings = r.Findings();
  EXPECT_NE(std::find(findings.begin(), findings.end(), "ending2 is never reached"), findings.end());
  // The branches each rule took: the passage open (85 clear) and closed, the piece only as
  // the first one (84 clear).
  auto taken = [&](const std::string& rule, int branch) {
    for (const auto& b : r.branches)
      if (b.rule == rule && b.branch == branch) return b.taken;
    ADD_FAILURE() << "no branch " << branch << " of " << rule;
    return false;
  };
  EXPECT_TRUE(taken("Idou06kiva", 0));
  EXPECT_TRUE(taken("Idou06kiva", 1));
  EXPECT_FALSE(taken("Item4get2kiva", 0));
  EXPECT_TRUE(taken("Item4get2kiva", 1));
  EXPECT_FALSE(taken("Idou07kiva", 0));
}

TEST_F(RoomSolver, FindsTheStageNoControlLeadsTo) {
  const SolverReport r = Solve(kPassageRoom);
  ASSERT_TRUE(r.error.empty()) << r.error;
  for (int s : {1, 20, 26}) EXPECT_TRUE(Has(r.stages_reached, s)) << s;
  EXPECT_TRUE(Has(r.stages_missing, 3));
  EXPECT_TRUE(Has(r.closeups_reached, 9));  // ITEM4_1, shown by the pickup
  const auto findings = r.Findings();
  EXPECT_NE(std::find(findings.begin(), findings.end(), "stage 3 is never shown"), findings.end());
}

// The same room with a second way to stage 20 from the piece's place: no softlock, and both
// endings reached.
TEST_F(RoomSolver, ASoundRoomHasNoSoftlock) {
  const SolverReport r = Solve(
      Stage(1, {{"Passage", "Moves.Idou06kiva"}, {"Piece", "Moves.Item4get2kiva"}, {"Hatch", "Moves.GameEnding2"}}) +
      Stage(20, {{"Leave", "Moves.GameEnding1"}, {"Back020", "Moves.STAGE001"}}) +
      Stage(26, {{"Back026", "Moves.STAGE001"}, {"Way", "Moves.STAGE020"}}));
  ASSERT_TRUE(r.error.empty()) << r.error;
  EXPECT_EQ(r.softlock_count, 0U);
  EXPECT_TRUE(r.endings[0].reached);
  EXPECT_TRUE(r.endings[1].reached);
  EXPECT_EQ(r.endings[1].path, Path({"Hatch"}));
  for (const auto& p : r.problems) ADD_FAILURE() << p;
}

// Workers that search side by side find the same states, numbered alike, and so the same
// shortest ways.
TEST_F(RoomSolver, WorkersSideBySideFindTheSame) {
  const SolverReport one = Solve(kPassageRoom);
  const SolverReport three = Solve(kPassageRoom, 3);
  ASSERT_TRUE(three.error.empty()) << three.error;
  EXPECT_EQ(three.states, one.states);
  EXPECT_EQ(three.moves, one.moves);
  EXPECT_EQ(three.softlock_count, one.softlock_count);
  ASSERT_EQ(three.softlocks.size(), one.softlocks.size());
  for (std::size_t i = 0; i < one.softlocks.size(); ++i) EXPECT_EQ(three.softlocks[i].path, one.softlocks[i].path);
  EXPECT_EQ(three.endings[0].path, one.endings[0].path);
  EXPECT_EQ(three.stages_reached, one.stages_reached);
  EXPECT_EQ(three.closeups_reached, one.closeups_reached);
  for (std::size_t i = 0; i < one.branches.size(); ++i) EXPECT_EQ(three.branches[i].taken, one.branches[i].taken) << i;
  EXPECT_EQ(three.Findings(), one.Findings());
}

// An item taken in one view and used in another: the shortest way selects it as part of the
// move that uses it (a continue brings the player back to the start in one move).
TEST_F(RoomSolver, AnItemIsSelectedAsPartOfTheMoveThatUsesIt) {
  const SolverReport r =
      Solve(Stage(1, {{"Shelf", "Moves.Idou02kiva"}, {"Hole", "Moves.Item3use1kiva"}}) +
            Stage(6, {{"Take3", "Moves.Item3get1kiva"}}) + Stage(7, {{"Back007", "Moves.STAGE001"}}) +
            Stage(21, {{"Leave", "Moves.GameEnding1"}, {"Hatch", "Moves.GameEnding2"}}));
  ASSERT_TRUE(r.error.empty()) << r.error;
  EXPECT_EQ(r.softlock_count, 0U);
  EXPECT_EQ(r.endings[0].path, Path({"Shelf", "Take3", "[save, continue]", "Hole(item 3)", "Leave"}));
  EXPECT_TRUE(r.endings[1].reached);
  for (const auto& p : r.problems) ADD_FAILURE() << p;
  EXPECT_GE(r.verified, 3);
}

// A branch the room keeps out of play is a finding once play takes it.
TEST_F(RoomSolver, ABranchKeptOutOfPlayThatPlayTakesIsAFinding) {
  const SolverReport r = Solve(Stage(1, {{"Window", "Moves.Idou09brel"}, {"Leave", "Moves.GameEnding1"}}) +
                               Stage(46, {{"Back046", "Moves.STAGE001"}}));
  ASSERT_TRUE(r.error.empty()) << r.error;
  const auto findings = r.Findings();
  EXPECT_NE(std::find_if(findings.begin(), findings.end(),
                         [](const std::string& f) {
                           return f.rfind("Idou09brel takes its branch 2 (87 clear), which the room keeps out of play",
                                          0) == 0;
                         }),
            findings.end());
}

// Clues in the passage room: one under the passage that taking the piece closes, one where
// it stays in reach, one shown only once its step is done. The step is "done" by a flag no
// rule of this room sets, or by the piece's own flag.
TEST_F(RoomSolver, FindsAClueThatCanBeLostWithTheMoveThatLosesIt) {
  struct Case {
    const char* name;
    const char* clue;
    std::size_t lost_at_least;
    bool seen_before;
    Path path;
    const char* lost_by;
  };
  const Case cases[] = {
      {"under the passage", "{name: note, step: the lantern, stages: [20], done: [114]}", 1, true, {"Piece"}, "Piece"},
      {"also on the piece's view", "{name: note, step: the lantern, stages: [20, 26], done: [114]}", 0, true, {}, ""},
      {"also in a close-up",
       "{name: note, step: the lantern, stages: [20], closeups: [ITEM4_1], done: [114]}",
       0,
       true,
       {},
       ""},
      {"only after its step", "{name: note, step: the piece, stages: [26], done: [85]}", 1, false, {}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const SolverReport r = Solve(kPassageRoom, 1, std::string("clues:\n  - ") + c.clue + "\n");
    ASSERT_TRUE(r.error.empty()) << r.error;
    ASSERT_EQ(r.clues.size(), 1U);
    const auto& cr = r.clues.front();
    EXPECT_EQ(cr.seen_before_step, c.seen_before);
    if (c.lost_at_least == 0) {
      EXPECT_EQ(cr.lost, 0U);
    } else {
      EXPECT_GE(cr.lost, c.lost_at_least);
    }
    if (!c.path.empty()) {
      EXPECT_EQ(cr.path, c.path);
      EXPECT_EQ(cr.lost_by, c.lost_by);
      EXPECT_EQ(cr.stage, 26);
    }
    const auto findings = r.Findings();
    const bool named = std::any_of(findings.begin(), findings.end(),
                                   [](const std::string& f) { return f.rfind("clue \"note\"", 0) == 0; });
    EXPECT_EQ(named, c.lost_at_least > 0);
  }
}

TEST_F(RoomSolver, ABadClueListIsRefusedNamingTheFileAndLine) {
  const struct {
    const char* text;
    const char* says;
  } cases[] = {
      {"clues:\n  - {name: a, step: b, stages: [126], done: [1]}\n", "line 2: \"stages\": 126 is outside 1..125"},
      {"clues:\n  - {name: a, step: b, closeups: [ITEM3_9], done: [1]}\n", "line 2: no close-up named \"ITEM3_9\""},
      {"clues:\n  - {name: a, step: b, stages: [3]}\n", "names no flag"},
      {"clues:\n  - {name: a, step: b, stages: [3], done: [1], where: x}\n", "unknown clue key \"where\""},
      {"hints: []\n", "needs a list \"clues\""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const SolverReport r = Solve(kPassageRoom, 1, c.text);
    EXPECT_NE(r.error.find("clues/room1.yaml: "), std::string::npos) << r.error;
    EXPECT_NE(r.error.find(c.says), std::string::npos) << r.error;
  }
}

TEST(RoomSolverTables, BranchesKeptOutOfPlayAreBranchesOfTheirRules) {
  for (const auto& k : tools::kKeptOutOfPlay) {
    bool found = false;
    for (const auto& table : {NavigationRules(), PickupRules(), UseRules()})
      for (const Rule& rule : table)
        if (std::string(rule.name) == k.rule) found = k.branch >= 0 && k.branch < rule.branches.count;
    EXPECT_TRUE(found) << k.rule << " branch " << k.branch;
  }
}

// The branches the report names as never taken in play need a flag that no rule step sets.
TEST(RoomSolverTables, NeverTakenBranchesNeedAFlagNoRuleSets) {
  for (const auto& n : tools::kNeverTaken) {
    bool found = false;
    for (const auto& table : {NavigationRules(), PickupRules(), UseRules()})
      for (const Rule& rule : table) {
        for (std::uint8_t b = 0; b < rule.branches.count; ++b)
          for (std::uint8_t i = 0; i < rule.branches.branch[b].steps.count; ++i) {
            const Step& s = rule.branches.branch[b].steps.step[i];
            EXPECT_FALSE(s.kind == Step::Kind::SetFlag && s.value == n.flag) << rule.name << " sets " << n.flag;
          }
        if (std::string(rule.name) != n.rule) continue;
        found = true;
        ASSERT_LT(n.branch, rule.branches.count);
        const FlagList& set = rule.branches.branch[n.branch].when.set;
        EXPECT_NE(std::find(set.index.begin(), set.index.begin() + set.count, n.flag), set.index.begin() + set.count)
            << rule.name << " branch " << n.branch << " does not need flag " << n.flag;
      }
    EXPECT_TRUE(found) << n.rule;
  }
}

}  // namespace
}  // namespace tobira::testing
