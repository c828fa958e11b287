// How much of the game a soak run reached, kept per seed in the build folder so that one test
// can judge the seeds together: the flags set at some time, the stages and close-ups shown
// between steps, the rule branches taken, and the endings reached by play (not loaded by the
// soak itself).
#pragma once

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <set>
#include <string>

#include <nlohmann/json.hpp>

#include "rooms/moves.h"
#include "rooms/rule_table.h"
#include "tools/solver/room_solver.h"

namespace tobira::testing {

inline const char* const kEndings[] = {"ending1", "ending2"};

struct SoakCoverage {
  long steps = 0;
  std::set<int> flags, stages, closeups;
  std::set<std::string> branches;  // "Rule/branch index"
  std::set<std::string> endings;

  // The branches play can take: every branch of the room's rules but those the solver knows
  // nothing sets or the room keeps out of play.
  static std::set<std::string> PlayableBranches() {
    std::set<std::string> out;
    for (const auto& table : {NavigationRules(), PickupRules(), UseRules()})
      for (const Rule& rule : table)
        for (int b = 0; b < rule.branches.count; ++b) out.insert(std::string(rule.name) + "/" + std::to_string(b));
    for (const auto& n : tools::kNeverTaken) out.erase(std::string(n.rule) + "/" + std::to_string(n.branch));
    for (const auto& k : tools::kKeptOutOfPlay) out.erase(std::string(k.rule) + "/" + std::to_string(k.branch));
    return out;
  }
  [[nodiscard]] std::set<int> MissingStages() const {
    std::set<int> out;
    for (int s = 1; s <= Moves::kStages; ++s)
      if (!stages.count(s)) out.insert(s);
    return out;
  }
  [[nodiscard]] std::set<std::string> MissingEndings() const {
    std::set<std::string> out;
    for (const char* e : kEndings)
      if (!endings.count(e)) out.insert(e);
    return out;
  }

  [[nodiscard]] std::string Summary() const {
    const std::set<std::string> playable = PlayableBranches();
    const long taken =
        std::count_if(branches.begin(), branches.end(), [&](const auto& b) { return playable.count(b); });
    std::string out = std::to_string(flags.size()) + " of 256 flags, " + std::to_string(stages.size()) + " of " +
                      std::to_string(Moves::kStages) + " stages, " + std::to_string(closeups.size()) + " of " +
                      std::to_string(Moves::kCloseups) + " close-ups, " + std::to_string(taken) + " of " +
                      std::to_string(playable.size()) + " rule branches play can take, endings by play:";
    for (const auto& e : endings) out += " " + e;
    if (endings.empty()) out += " none";
    if (const auto missing = MissingStages(); !missing.empty()) {
      out += "; stages never shown:";
      for (int s : missing) out += " " + std::to_string(s);
    }
    return out;
  }

  void Merge(const SoakCoverage& o) {
    steps = std::min(steps == 0 ? o.steps : steps, o.steps);  // the shortest run's
    flags.insert(o.flags.begin(), o.flags.end());
    stages.insert(o.stages.begin(), o.stages.end());
    closeups.insert(o.closeups.begin(), o.closeups.end());
    branches.insert(o.branches.begin(), o.branches.end());
    endings.insert(o.endings.begin(), o.endings.end());
  }

  static std::string File(unsigned seed) {
    return std::string(TOBIRA_SOAK_COVERAGE_DIR) + "/seed-" + std::to_string(seed) + ".json";
  }
  static void Forget(unsigned seed) { std::filesystem::remove(File(seed)); }
  void Save(unsigned seed) const {
    std::filesystem::create_directories(TOBIRA_SOAK_COVERAGE_DIR);
    const nlohmann::json j = {{"steps", steps},       {"flags", flags},       {"stages", stages},
                              {"closeups", closeups}, {"branches", branches}, {"endings", endings}};
    std::ofstream(File(seed)) << j.dump() << "\n";
  }
  static std::optional<SoakCoverage> Load(unsigned seed) {
    std::ifstream in(File(seed));
    const nlohmann::json j = nlohmann::json::parse(in, nullptr, /*allow_exceptions=*/false);
    if (!j.is_object()) return std::nullopt;
    SoakCoverage c;
    c.steps = j.value("steps", 0L);
    c.flags = j.value("flags", std::set<int>{});
    c.stages = j.value("stages", std::set<int>{});
    c.closeups = j.value("closeups", std::set<int>{});
    c.branches = j.value("branches", std::set<std::string>{});
    c.endings = j.value("endings", std::set<std::string>{});
    return c;
  }
};

// The seeds ctest plays side by side, and the steps each plays there.
inline constexpr unsigned kSoakSeeds[] = {1U, 2U, 3U, 4U};
inline constexpr long kCiSoakSteps = 6000;

}  // namespace tobira::testing
