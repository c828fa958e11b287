// The room's clue list: which views and close-ups hold each clue, and the flags that say
// the step it is for is done.
//   clues:
//     - name: "the tallies behind the oak panel"
//       step: "opening the cupboard's lock"
//       stages: [63]
//       closeups: [ITEM3_2]
//       done: [91]
#include <yaml-cpp/yaml.h>

#include <filesystem>
#include <set>

#include "items/closeups.h"
#include "rooms/moves.h"
#include "tools/solver/room_solver.h"

namespace tobira::tools {

namespace {

// Thrown by the readers below and turned into a message in LoadClues, so they need no path or
// error pointer of their own.
struct Bad {
  YAML::Mark at;
  std::string what;
};

// The numbers listed under `key`, both bounds included. A missing key gives an empty list, not an
// error; ReadClue decides afterwards whether that is acceptable.
std::vector<int> Numbers(const YAML::Node& n, const char* key, int lo, int hi) {
  std::vector<int> out;
  if (!n) return out;
  if (!n.IsSequence()) throw Bad{n.Mark(), std::string("\"") + key + "\" is a list"};
  for (const auto& v : n) {
    int x = 0;
    try {
      x = v.as<int>();
    } catch (const YAML::Exception&) {
      // Rethrown as Bad so that the message names the key and points at the item itself.
      throw Bad{v.Mark(), std::string("\"") + key + "\" lists numbers"};
    }
    if (x < lo || x > hi)
      throw Bad{v.Mark(), std::string("\"") + key + "\": " + std::to_string(x) + " is outside " + std::to_string(lo) +
                              ".." + std::to_string(hi)};
    out.push_back(x);
  }
  return out;
}

Clue ReadClue(const YAML::Node& n) {
  if (!n.IsMap()) throw Bad{n.Mark(), "a clue is a map with name, step, stages or closeups, and done"};
  static const std::set<std::string> keys = {"name", "step", "stages", "closeups", "done"};
  // Checked before anything is read, so a misspelt "stage" is reported as an unknown key and not
  // as a clue that is shown nowhere.
  for (const auto& kv : n)
    if (!keys.count(kv.first.as<std::string>()))
      throw Bad{kv.first.Mark(),
                "unknown clue key \"" + kv.first.as<std::string>() + "\" (name, step, stages, closeups, done)"};
  Clue c;
  if (!n["name"] || !n["step"]) throw Bad{n.Mark(), "a clue needs a name and the step it is for"};
  c.name = n["name"].as<std::string>();
  c.step = n["step"].as<std::string>();
  // Stages count from 1, flags from 0.
  c.stages = Numbers(n["stages"], "stages", 1, Moves::kStages);
  c.done = Numbers(n["done"], "done", 0, 255);
  if (const YAML::Node cl = n["closeups"]) {
    if (!cl.IsSequence()) throw Bad{cl.Mark(), "\"closeups\" is a list of close-up names (ITEM3_2)"};
    for (const auto& v : cl) {
      const std::string name = v.as<std::string>();
      // Close-ups are written by name but kept as their index; -1 stands for no match.
      int found = -1;
      for (int k = 0; k < kCloseupCount; ++k)
        if (CloseupName(k) == name) found = k;
      if (found < 0) throw Bad{v.Mark(), "no close-up named \"" + name + "\""};
      c.closeups.push_back(found);
    }
  }
  // Either list alone is enough; only a clue with both empty is refused.
  if (c.stages.empty() && c.closeups.empty()) throw Bad{n.Mark(), "clue \"" + c.name + "\" is shown nowhere"};
  if (c.done.empty()) throw Bad{n.Mark(), "clue \"" + c.name + "\" names no flag that says its step is done"};
  return c;
}

}  // namespace

// All or nothing: the first fault ends the load with `error` set, and no partial list is returned.
// On success `error` is left untouched. An empty `clues: []` is accepted and gives an empty
// vector, which differs from nullopt.
std::optional<std::vector<Clue>> LoadClues(const std::string& path, std::string* error) {
  auto fail = [&](const std::string& what) -> std::optional<std::vector<Clue>> {
    *error = path + ": " + what;
    return std::nullopt;
  };
  try {
    const YAML::Node doc = YAML::LoadFile(path);
    if (!doc.IsMap() || !doc["clues"] || !doc["clues"].IsSequence()) return fail("needs a list \"clues\"");
    for (const auto& kv : doc)
      if (kv.first.as<std::string>() != "clues")
        return fail("line " + std::to_string(kv.first.Mark().line + 1) + ": unknown key \"" +
                    kv.first.as<std::string>() + "\" (clues)");
    std::vector<Clue> out;
    for (const auto& n : doc["clues"]) out.push_back(ReadClue(n));
    return out;
  } catch (const Bad& b) {
    return fail("line " + std::to_string(b.at.line + 1) + ": " + b.what);
  } catch (const YAML::Exception& e) {
    // Whatever yaml-cpp itself throws ends here, such as a file it cannot open, broken syntax, or
    // a name that is not a scalar.
    return fail(e.what());
  }
}

}  // namespace tobira::tools
