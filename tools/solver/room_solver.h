// The room solver: plays the room in-process on the headless backend, from a new game,
// and searches every state a player can reach, breadth first. It reports the stages,
// close-ups, rule branches and endings reached, the shortest way to each ending, and every
// state from which no ending can be reached any more (a softlock).
//
// A state is the scene's start plus everything play has changed since: the 256 flags (the
// selection among them), where the room strip and the close-up strip stand, and which of
// the room's objects are shown (so pictures hidden by the box sequence count too). Moves
// are taps on the controls a player can reach now, through the engine's hit test, as the
// runner's `tap` does. What the search abstracts, and why no reachable state is lost:
//   - A lock face is one move: its wheels are turned to the lock's code and its answer is
//     pressed, all by taps. A wrong code only plays the refusal sound (the answer tests the
//     code and its flag and changes nothing else), and turning a wheel changes only that
//     wheel, which nothing but the answer reads; so the right code is the only answer
//     that can lead anywhere. The dial changes only its own picture and is not tapped.
//   - A timed sequence counts as its end state: after a tap, frames run until no delayed
//     call, routine or tween is waiting (the box sequence, fades, slides). What a player
//     does during the box sequence can be done after it, and its last step shows stage 91
//     wherever the player is.
//   - Selecting an item is folded into the move that uses it. A state is kept with nothing
//     selected: from it each available item is selected by one tap on its slot and put down
//     by another, and selecting changes nothing else, so the states that differ only in the
//     selection reach each other and can reach the same endings. From each state every
//     available item is tried on every control that reads the selection (the use rules and
//     the Look control), and the item is put down again after the tap if it is still
//     selected. A control that does not read the selection does the same with an item
//     selected as without one.
//   - The in-game windows (menu, story, how to play, hints, links, music) change nothing a
//     rule reads, so their controls are not tapped; the story, how to play and the opening
//     interstitial are closed once when the room opens, as a player does.
//   - Saving only writes the store, so it counts only with what it is for: "save, then
//     continue from the title" is a move from every state. The search takes it as the room
//     opened afresh with the saved flags (ContinueShortcut says why that is the same);
//     replaying a path runs the game's own way: the menu's save, the title scene, its
//     continue, the fade and the room's scene start.
//
// A state is restored by putting the room's objects back as that state had them (shown or
// hidden, both strips), the flags, and the wheels of the locks, on the room scene that is
// loaded. After the search, Verify() replays the paths of a sample of states (the endings',
// the first softlocks', the first continues', a spread of the rest) from a new game and
// compares the whole room, object by object, with the same state restored.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace tobira::tools {

struct SolverOptions {
  std::string content_dir;
  std::string room = "room1";
  std::string title = "title";
  std::string first_scene = "splash";
  std::size_t max_states = 4'000'000;  // the search stops there and says so
  int verify = 12;                     // states replayed from a new game and compared
  double step = 1.0 / 60.0;            // frame time
  int jobs = 1;                        // processes that expand states side by side
  int softlocks_in_full = 5;           // softlock paths printed in full
  std::ostream* progress = nullptr;    // a line every ten seconds of a long search
  // The room's clues; empty: CONTENT/clues/ROOM.yaml when that file is there.
  std::string clues_file;
};

// One clue of the room: where it can be seen and the step it is for.
struct Clue {
  std::string name;           // "lock 1's tallies"
  std::string step;           // "opening lock 1 (the cupboard)"
  std::vector<int> stages;    // views that show it (with no close-up over them)
  std::vector<int> closeups;  // close-ups that show it
  std::vector<int> done;      // the step is done once all of these flags are set
};

// Reads a clue list; on a fault, returns nothing and says where in `error`.
std::optional<std::vector<Clue>> LoadClues(const std::string& path, std::string* error);

struct ClueReport {
  Clue clue;
  std::size_t lost = 0;           // states where the step is pending and the clue out of reach
  bool seen_before_step = true;   // a new game can reach the clue before doing the step
  std::vector<std::string> path;  // the shortest way into the first state that lost it
  std::string lost_by;            // the move on that way after which it is out of reach
  int stage = 0;                  // where that way ends
};

// One move of a path, as the report prints it.
struct Move {
  enum class Kind : std::uint8_t { Tap, Lock, SaveContinue };
  Kind kind = Kind::Tap;
  std::uint8_t select = 0;   // the item selected first (its slot tapped), or 0
  std::uint32_t object = 0;  // index among the room's objects (Tap, Lock: the answer control)
};

struct BranchReport {
  std::string rule;
  int branch = 0;         // index in the rule's table
  std::string condition;  // "83 set, 84 clear", or "always"
  std::string steps;      // "stage 7, sound 12"
  bool success = false;   // changes more than the sound
  bool taken = false;
  std::string never;     // why play can never take it, or empty
  std::string kept_out;  // why this room keeps it out of play, or empty
};

struct EndingReport {
  std::string scene;
  bool reached = false;
  std::vector<std::string> path;  // the shortest, one entry per move
};

struct SoftlockReport {
  std::vector<std::string> path;
  int stage = 0;
  std::vector<int> flags;
};

struct SolverReport {
  std::string error;  // set when the room could not be played at all
  std::size_t states = 0;
  std::size_t moves = 0;
  std::size_t continues = 0;  // distinct saves continued
  bool complete = true;       // false when max_states stopped the search
  double seconds = 0;
  std::vector<int> stages_reached;    // sorted
  std::vector<int> stages_missing;    // of 1..125
  std::vector<int> closeups_reached;  // 0..40
  std::vector<int> closeups_missing;
  std::vector<BranchReport> branches;
  std::vector<EndingReport> endings;
  std::size_t softlock_count = 0;
  std::vector<SoftlockReport> softlocks;  // the first few, with their paths
  std::vector<ClueReport> clues;          // one per clue of the room's list
  std::vector<std::string> problems;      // lock faces that cannot be dialled, replay mismatches...
  int verified = 0;

  // Every finding that makes the room fail, one line each.
  [[nodiscard]] std::vector<std::string> Findings() const;
};

SolverReport SolveRoom(const SolverOptions& options);
void PrintReport(const SolverReport& report, std::ostream& out);

// The branches play can never take, because nothing in the game sets the flag they need.
struct NeverTaken {
  const char* rule;
  int branch;
  int flag;
  const char* reason;
};
extern const std::vector<NeverTaken> kNeverTaken;

// The branches this room keeps out of play on purpose, by where it binds their rules; one
// that play does take is a finding, so the list cannot go stale.
struct KeptOutOfPlay {
  const char* rule;
  int branch;
  const char* reason;
};
extern const std::vector<KeptOutOfPlay> kKeptOutOfPlay;

}  // namespace tobira::tools
