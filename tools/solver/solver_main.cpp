// tobira_solver: plays the room from a new game through every state a player can reach and
// prints what it found. Exits 0 when the room has no finding, 1 when it has, 2 on misuse.
#include <algorithm>
#include <cstdlib>
#include <iostream>
#include <string>

#include "app/startup.h"
#include "host/cpus.h"
#include "tools/solver/room_solver.h"

namespace {

const char* const kUsage =
    "usage: tobira_solver [--content DIR] [--room SCENE] [--jobs N] [--max-states N] [--verify N]\n"
    "  --content DIR    the content folder (default: the one this build was made from)\n"
    "  --room SCENE     the room scene (default room1)\n"
    "  --jobs N         processes that search side by side (default: half the cores, at most 8)\n"
    "  --max-states N   stop the search after N states (default 4000000)\n"
    "  --verify N       states replayed from a new game to check restoring (default 12)\n"
    "  --clues FILE     the room's clue list (default: CONTENT/clues/SCENE.yaml when there)\n";

// Accepts a whole number of zero or more. stol stops at the first character it cannot use, so
// comparing used with the length turns away "12x" (2 used of 3), and the sign test turns away
// "-3".
bool ParseCount(const std::string& s, long& out) {
  try {
    std::size_t used = 0;
    out = std::stol(s, &used);
    return used == s.size() && out >= 0;
  } catch (...) {
    // stol throws on text with no number in it, the empty string included, and on a number too
    // large for a long; both count as a bad value.
    return false;
  }
}

}  // namespace

int main(int argc, char** argv) {
  tobira::tools::SolverOptions options;
  options.content_dir = tobira::ContentDir(tobira::Options{});
  options.progress = &std::cerr;
  // One usable CPU halves to 0 and is raised to 1; 6 give 3, and 32 give 16, held to 8.
  options.jobs = std::clamp(static_cast<int>(host::UsableCpus() / 2), 1, 8);
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    const bool has_value = i + 1 < argc;
    long n = 0;
    if (arg == "--help" || arg == "-h") {
      std::cout << kUsage;
      return 0;
    } else if (arg == "--content" && has_value) {
      options.content_dir = argv[++i];
    } else if (arg == "--clues" && has_value) {
      options.clues_file = argv[++i];
    } else if (arg == "--room" && has_value) {
      options.room = argv[++i];
    } else if (arg == "--max-states" && has_value && ParseCount(argv[i + 1], n) && n > 0) {
      options.max_states = static_cast<std::size_t>(n);
      // The value is skipped only once it has passed its test, so a bad one falls through to the
      // last branch, which names the option and exits 2.
      ++i;
    } else if (arg == "--jobs" && has_value && ParseCount(argv[i + 1], n) && n > 0 && n <= 64) {
      options.jobs = static_cast<int>(n);
      ++i;
    } else if (arg == "--verify" && has_value && ParseCount(argv[i + 1], n)) {
      // Zero is accepted here, unlike for the other two counts.
      options.verify = static_cast<int>(n);
      ++i;
    } else {
      std::cerr << "tobira_solver: unknown or incomplete option \"" << arg << "\"\n" << kUsage;
      return 2;
    }
  }
  const tobira::tools::SolverReport report = tobira::tools::SolveRoom(options);
  tobira::tools::PrintReport(report, std::cout);
  // Tested before the findings, so a room that could not be played exits 2 whatever Findings()
  // would say.
  if (!report.error.empty()) return 2;
  return report.Findings().empty() ? 0 : 1;
}
