// The soak: the game played through the runner by a curious player who taps at random (what
// was tapped less often first), for thousands of steps: whatever controls are visible, waits,
// the back key, the app paused and resumed, the network lost and found, saves, the endings,
// quitting and starting again. After every step it checks what any room content must satisfy:
//   - at most one of the selection flags 11..20 is set;
//   - each slot's selection frame shows exactly while its selection flag is set;
//   - each item's icon shows exactly while the item is held and not used up;
//   - the room strip stands on a whole stage;
//   - something can be tapped, except during a fade or a timed sequence (which ends);
//   - at most one banner per placement shows;
//   - the error log stays quiet.
// A random player alone stays near the start of the room, so a sixth of the steps start from a
// new game and the rest are short runs, each from a place the walkthrough passes: its flags,
// the room opened on them (as a continue opens it) and the view it shows there. The places are
// found by playing the walkthrough when the soak starts, so they follow the room as it is.
// Each seed prints how much of the game it reached (flags, stages, close-ups, rule branches,
// endings reached by play); SoakCoverage requires every stage and both endings of the seeds
// together.
// Seeded and reproducible: a failure names its seed and the last steps, and writes the whole
// path as a runner script. TOBIRA_SOAK_SEED and TOBIRA_SOAK_STEPS run a longer one.
#include <bitset>
#include <cstdlib>
#include <fstream>
#include <random>
#include <set>
#include <sstream>

#include "flow/fade_manager.h"
#include "items/item_waku.h"
#include "items/visibility.h"
#include "rooms/moves.h"
#include "rooms/rule_table.h"
#include "state/flag_manager.h"
#include "tests/scenarios/scenario_runner.h"
#include "tests/scenarios/soak_coverage.h"
#include "tests/scenarios/walkthrough.h"

namespace tobira::testing {
namespace {

using nlohmann::json;

constexpr long kStepsPerRun = 100;            // from a place on the walkthrough
constexpr double kTimedSequenceSeconds = 15;  // the longest a scene may take no taps
const char* const kLanguages[] = {"en", "ja", "ko", "zh-Hant"};

long EnvLong(const char* name, long fallback) {
  const char* v = std::getenv(name);
  return v && *v ? std::strtol(v, nullptr, 10) : fallback;
}

// A place the walkthrough passes: the view it shows and the flags set there.
struct Checkpoint {
  std::string during;  // the walkthrough's step
  int stage = 1;
  std::vector<int> flags;
};

// The walkthrough played once, as its scenario test plays it (by taps on what is on screen),
// to the second ending, noting every view it stands on between taps; so the runs follow the
// room as it is now.
class WalkthroughCheckpoints : public Playthrough {
 public:
  std::vector<Checkpoint> Record() {
    SetUp();
    std::vector<Checkpoint> out;
    std::vector<std::string> names = kWalkthrough;
    names.emplace_back("ending 2");
    for (const auto& name : names)
      for (const std::string& line : WalkthroughSteps().at(name)) {
        Play({line});
        if (HasFailure()) return out;
        const nlohmann::json state = Run("state");
        if (state["scene"] == "room1" && state["stage"].is_number() && state["closeup"].is_null())
          out.push_back({name, state["stage"].get<int>(), state["flags"].get<std::vector<int>>()});
      }
    return out;
  }

 private:
  void TestBody() override {}
};

class Soak : public ::testing::TestWithParam<unsigned> {
 protected:
  void SetUp() override {
    seed_ = static_cast<unsigned>(EnvLong("TOBIRA_SOAK_SEED", GetParam()));
    steps_ = EnvLong("TOBIRA_SOAK_STEPS", kCiSoakSteps);
    SoakCoverage::Forget(seed_);
    rng_.seed(seed_);
    language_ = kLanguages[seed_ % std::size(kLanguages)];
    checkpoints_ = WalkthroughCheckpoints().Record();
    ASSERT_FALSE(HasFailure()) << "the walkthrough no longer plays, so the soak has no places to start from";
    ASSERT_FALSE(checkpoints_.empty());
    SetRuleObserver(&Soak::OnRule, this);
    Launch();
  }
  void TearDown() override { SetRuleObserver(nullptr, nullptr); }

  static void OnRule(const Rule& rule, int branch, void* self) {
    if (branch >= 0)
      static_cast<Soak*>(self)->coverage_.branches.insert(std::string(rule.name) + "/" + std::to_string(branch));
  }

  // A run from a place on the walkthrough: its flags, the room opened on them as a continue
  // opens it, and the view shown there.
  void StartFrom(const Checkpoint& c) {
    path_.push_back("# from stage " + std::to_string(c.stage) + " of the walkthrough's step \"" + c.during + "\"");
    // A fade the last run started (a tap on Title at an ending, say) would load its scene over
    // the room: let it end first. Twenty seconds of frames is far more than any fade takes.
    for (int i = 0; i < 1200 && !Do("state")["fade"].is_null(); ++i) Do("frames 1");
    if (!Do("state")["fade"].is_null()) Fail("a fade never ended before a run from the walkthrough");
    if (const FlagManager* fm = game_->engine().FindFirst<FlagManager>())
      for (int f = 0; f < 256; ++f) {
        const bool set = std::find(c.flags.begin(), c.flags.end(), f) != c.flags.end();
        if (fm->flags[static_cast<std::size_t>(f)] != set) Do("flag " + std::to_string(f) + (set ? " 1" : " 0"));
      }
    Do("load room1");
    Do("frames 1");
    char op[32];
    std::snprintf(op, sizeof op, "call Moves.STAGE%03d", c.stage);
    Do(op);
    controls_ = Do("controls");
  }

  // Starts the app as a player does, on the store the earlier runs left.
  void Launch() {
    if (game_) game_->Shutdown();
    runner_.reset();
    game_.reset();
    backend_ = std::make_unique<platform::HeadlessBackend>(1.0 / 60);  // a new process: new services
    Options options;
    options.headless = true;
    options.data_dir = dir_.path();
    options.language = language_;
    options.device_model = "Soak Phone";
    options.platform = "Android";  // the back key opens the quit dialog
    std::string error;
    game_ = StartGame(options, *backend_, &error);
    ASSERT_NE(game_, nullptr) << error;
    game_->engine().log().set_echo(false);
    runner_ = std::make_unique<Runner>(game_->engine(), *backend_, backend_->step());
    game_->AddRunnerCommands(*runner_);
    path_.push_back("# the app starts (language " + language_ + ")");
    ++launches_;
  }

  json Do(const std::string& line) {
    path_.push_back(line);
    json answer = json::parse(runner_->Execute(line).value_or("null"));
    if (answer.contains("error")) Fail("the runner refused \"" + line + "\": " + answer.dump());
    return answer;
  }

  int Pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng_); }
  bool Chance(double p) { return std::uniform_real_distribution<double>(0, 1)(rng_) < p; }

  // One step of the random player.
  void Step() {
    const std::string scene = game_->engine().scene_name();
    const double roll = std::uniform_real_distribution<double>(0, 1)(rng_);
    if (roll < 0.72) {
      const json& list = controls_["controls"];  // as the last check found them
      if (!list.empty()) {
        // A curious player: what was tapped less often is likelier next.
        std::vector<double> weights;
        std::vector<std::string> keys;
        for (const auto& c : list) {
          keys.push_back(scene + "/" + c["name"].get<std::string>());
          const double seen = static_cast<double>(tapped_[keys.back()]);
          weights.push_back(1.0 / ((1 + seen) * (1 + seen)));
        }
        const std::size_t i = std::discrete_distribution<std::size_t>(weights.begin(), weights.end())(rng_);
        ++taps_;
        ++tapped_[keys[i]];
        Do("tap " + list[i]["name"].get<std::string>());
        return;
      }
      Do("wait 0.5");  // nothing to tap yet: a fade, the splash, a timed sequence
    } else if (roll < 0.82) {
      static const char* const kWaits[] = {"0.1", "0.5", "1", "2", "3", "9"};
      Do(std::string("wait ") + kWaits[Pick(static_cast<int>(std::size(kWaits)))]);
    } else if (roll < 0.83) {
      Do("back");
    } else if (roll < 0.88) {
      Do("pause");
      if (Chance(0.3)) Do("wait 1");
      if (!runner_->quit()) Do("resume");
    } else if (roll < 0.91) {
      online_ = !online_;
      Do(online_ ? "online" : "offline");
      Do("frames 1");
    } else if (roll < 0.94) {
      if (scene == "room1") Do("call MovesWindow.Save");
      Do("frames 1");
    } else if (roll < 0.942) {
      // The room solved: its ending, as the room's last rule leads there.
      if (scene == "room1") {
        Do(Chance(0.5) ? "load ending1" : "load ending2");
        forced_ending_ = true;
      }
      Do("frames 1");
    } else {
      // Held for a moment, as a player holds the key (while held, every frame outlines
      // every control, which costs a runner's frame far more than a player's).
      Do("hints on");
      Do("hints off");
    }
  }

  // The checks after every step; the first that fails ends the soak.
  void Check() {
    host::Engine& e = game_->engine();
    const FlagManager* fm = e.FindFirst<FlagManager>();
    if (fm) {
      int selected = 0;
      for (int f = 11; f <= 20; ++f) selected += fm->flags[static_cast<std::size_t>(f)] ? 1 : 0;
      if (selected > 1) return Fail(std::to_string(selected) + " of the selection flags 11..20 are set");
    }
    auto flag = [&](int i) { return fm && fm->flags[static_cast<std::size_t>(i)]; };
    for (int i = 0; i < 256; ++i)
      if (flag(i)) ever_set_.set(static_cast<std::size_t>(i));
    if (const ItemWaku* waku = e.FindFirst<ItemWaku>(); waku && waku->started())
      for (int n = 1; n <= ItemWaku::kSlots; ++n) {
        const host::SceneObject* frame = waku->Waku[static_cast<std::size_t>(n - 1)].get();
        if (frame && frame->active_self() != flag(10 + n))
          return Fail("the selection frame of slot " + std::to_string(n) +
                      (frame->active_self() ? " shows" : " is hidden") + " while flag " + std::to_string(10 + n) +
                      (flag(10 + n) ? " is set" : " is clear"));
      }
    if (const IconShowDel* icons = e.FindFirst<IconShowDel>(); icons && icons->started())
      for (int n = 1; n <= 10; ++n) {
        const host::SceneObject* icon = icons->Item[static_cast<std::size_t>(n - 1)].get();
        const bool held = flag(n) && !flag(20 + n);
        if (icon && icon->active_self() != held)
          return Fail("the icon of item " + std::to_string(n) + (icon->active_self() ? " shows" : " is hidden") +
                      " while the item is " + (held ? "held" : "not held or used up"));
      }
    const json state = Do("state");
    if (e.FindFirst<Moves>() && state["stage"].is_null()) return Fail("the room strip is between stages");
    if (state["stage"].is_number()) coverage_.stages.insert(state["stage"].get<int>());
    if (state["closeup"].is_number()) coverage_.closeups.insert(state["closeup"].get<int>());
    int top = 0, bottom = 0;
    for (const auto& r : e.roots())
      if (r->name() == "TestAds")
        for (const auto& c : r->children()) {
          top += c->name() == "TestBannerTop" && c->active_self();
          bottom += c->name() == "TestBannerBottom" && c->active_self();
        }
    if (top > 1 || bottom > 1)
      return Fail(std::to_string(top) + " top and " + std::to_string(bottom) + " bottom banners show");
    const json log = Do("log")["log"];
    for (const auto& line : log) return Fail("error log: " + line.get<std::string>());
    controls_ = Do("controls");
    if (state["fade"].is_null() && controls_["controls"].empty()) {
      // A timed sequence takes the taps for a while; it must give them back.
      for (double waited = 0; waited < kTimedSequenceSeconds && !runner_->quit(); waited += 0.5) {
        Do("wait 0.5");
        controls_ = Do("controls");
        if (!controls_["controls"].empty()) return;
      }
      if (!runner_->quit()) return Fail("nothing can be tapped for " + std::to_string(kTimedSequenceSeconds) + " s");
    }
  }

  void Fail(const std::string& why) {
    if (failed_) return;
    failed_ = true;
    const std::string file = ::testing::TempDir() + "tobira-soak-" + std::to_string(seed_) + ".txt";
    std::ofstream out(file);
    out << "# soak seed " << seed_ << ": " << why << "\n"
        << "# a runner script up to the first restart: tobira --headless --language " << language_
        << " --platform Android --device-model 'Soak Phone' --data-dir EMPTY_FOLDER --script THIS_FILE\n";
    for (const auto& l : path_) out << l << "\n";
    // The player's own steps, without the checks' queries.
    std::vector<std::string> moves;
    for (const auto& l : path_)
      if (l.rfind("state", 0) != 0 && l.rfind("log", 0) != 0 && l.rfind("controls", 0) != 0) moves.push_back(l);
    std::ostringstream last;
    for (std::size_t i = moves.size() > 30 ? moves.size() - 30 : 0; i < moves.size(); ++i)
      last << "  " << moves[i] << "\n";
    ADD_FAILURE() << "soak seed " << seed_ << ", step " << step_ << " of " << steps_ << " in scene "
                  << game_->engine().scene_name() << ": " << why << "\nthe last steps:\n"
                  << last.str() << "the whole path: " << file << "\nagain: TOBIRA_SOAK_SEED=" << seed_
                  << " TOBIRA_SOAK_STEPS=" << steps_ << " tobira_tests --gtest_filter='Seeds/Soak.*/0'";
  }

  std::vector<Checkpoint> checkpoints_;
  SoakCoverage coverage_;
  bool forced_ending_ = false;  // the last step loaded an ending itself
  TempDir dir_;
  std::unique_ptr<platform::HeadlessBackend> backend_;
  std::unique_ptr<Game> game_;
  std::unique_ptr<Runner> runner_;
  std::mt19937 rng_;
  unsigned seed_ = 0;
  long steps_ = 0;
  long step_ = 0;
  std::string language_;
  bool online_ = true;
  bool failed_ = false;
  long taps_ = 0, launches_ = 0;
  std::bitset<256> ever_set_;           // how far the player got
  std::map<std::string, long> tapped_;  // taps by scene and control
  std::vector<std::string> path_;
  json controls_ = json{{"controls", json::array()}};  // what can be tapped after the last step
};

TEST_P(Soak, ARandomPlayerKeepsEveryRuleOfTheGame) {
  long runs = 1;
  std::map<std::string, long> visits;
  // The first sixth of the steps from a new game; the rest in short runs, each from a place
  // on the walkthrough: first the places where it shows a view for the first time, shared
  // out among the seeds, then places spread along it (each seed shifted by its own fraction
  // of a gap).
  std::vector<const Checkpoint*> starts;
  {
    std::set<int> shown;
    std::vector<const Checkpoint*> firsts;
    for (const Checkpoint& c : checkpoints_)
      if (shown.insert(c.stage).second) firsts.push_back(&c);
    for (std::size_t i = seed_ % std::size(kSoakSeeds); i < firsts.size(); i += std::size(kSoakSeeds))
      starts.push_back(firsts[i]);
  }
  const long later_runs = std::max(1L, steps_ * 5 / 6 / kStepsPerRun);
  const long first_run = steps_ - later_runs * kStepsPerRun;
  const double shift = std::uniform_real_distribution<double>(0, 1)(rng_);
  for (long r = static_cast<long>(starts.size()); r < later_runs; ++r)
    starts.push_back(
        &checkpoints_[static_cast<std::size_t>((static_cast<double>(r) + shift) / static_cast<double>(later_runs) *
                                               static_cast<double>(checkpoints_.size()))]);
  // The last run starts where the walkthrough ends, a few taps from either way out, so every
  // seed tries the endings there and not only where the spread happens to fall.
  if (static_cast<long>(starts.size()) >= later_runs)
    starts[static_cast<std::size_t>(later_runs - 1)] = &checkpoints_.back();
  for (step_ = 0; step_ < steps_ && !failed_; ++step_) {
    if (step_ >= first_run && (step_ - first_run) % kStepsPerRun == 0) {
      const auto r = static_cast<std::size_t>((step_ - first_run) / kStepsPerRun);
      if (r < starts.size()) StartFrom(*starts[r]);
      ++runs;
    }
    const std::string before = game_->engine().scene_name();
    forced_ending_ = false;
    Step();
    const std::string after = game_->engine().scene_name();
    if (before == "room1" && after.rfind("ending", 0) == 0 && !forced_ending_) coverage_.endings.insert(after);
    if (!failed_ && !runner_->quit()) Check();
    ++visits[after];
    if (runner_->quit()) {
      path_.push_back("# the app has quit");
      Launch();
      controls_ = json{{"controls", json::array()}};
    }
  }
  for (int i = 0; i < 256; ++i)
    if (ever_set_[static_cast<std::size_t>(i)]) coverage_.flags.insert(i);
  coverage_.steps = step_;
  std::string seen;
  for (const auto& [scene, n] : visits) seen += " " + scene + " " + std::to_string(n);
  std::cout << "soak seed " << seed_ << ": " << step_ << " steps in " << runs << " runs, " << taps_ << " taps, "
            << launches_ << " launches; steps per scene:" << seen << "\n"
            << "soak seed " << seed_ << " reached " << coverage_.Summary() << "\n";
  coverage_.Save(seed_);
  EXPECT_FALSE(failed_);
}

// Four seeds, so ctest runs four players side by side.
INSTANTIATE_TEST_SUITE_P(Seeds, Soak, ::testing::ValuesIn(kSoakSeeds));

}  // namespace
}  // namespace tobira::testing
