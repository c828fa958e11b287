/*
 * Plays one room of the game without a screen and searches, breadth first, the states a player's
 * moves can lead to. A state is a Key (flags, shown objects, two strip positions) stored with the
 * lock wheels seen when it was found. Expand puts a state into the live engine, tries the moves
 * from it and captures the results; Merge then numbers new states and records the edges. Run goes
 * from clues and Start through the search to backward reachability, the reports and Verify, which
 * plays recorded paths for real. All of this shares one engine scene, so shows_ must be reset
 * before anything moves it from a known state.
 */
#include "tools/solver/room_solver.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstring>
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <ostream>
#include <set>
#include <sstream>
#include <unordered_map>

#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <iostream>
#include <stdexcept>

#include "app/runner.h"
#include "app/startup.h"
#include "flow/fade_manager.h"
#include "host/engine.h"
#include "host/store.h"
#include "items/closeups.h"
#include "platform/headless/headless_backend.h"
#include "puzzles/digit_lock.h"
#include "rooms/moves.h"
#include "rooms/rule_table.h"
#include "state/flag_manager.h"
#include "state/flag_table.h"
#include "tools/solver/clue_check.h"

namespace tobira::tools {

// Run matches these by rule name and zero-based branch. A match fills the branch's "never" reason,
// which keeps Findings from listing the branch when it is not taken. Findings prints branch + 1,
// so branch 0 here reads as branch 1 there.
const std::vector<NeverTaken> kNeverTaken = {
    {"LRbox1brel", 0, 125, "needs flag 125, which no rule sets"},
    {"Item9use3brel", 0, 105, "needs flag 105, which no rule sets"},
};

// Matched like the table above, but checked in both directions: while such a branch stays untaken
// it is silent, and once the search does take it Findings reports it with this reason.
const std::vector<KeptOutOfPlay> kKeptOutOfPlay = {
    {"Idou09brel", 1, "bound only on stage 55, after the projection, so a lantern view never shows a code too early"},
    {"Item9use3brel", 2, "the tall cabinet opens only with the cut parcel's key, which needs flag 104"},
    {"Item2use1kiva", 0,
     "once the tall cabinet has been opened (flag 87) it stands open, its keyhole gone: the way in needs no key"},
};

namespace {

using Clock = std::chrono::steady_clock;
// The parent of the start state, which ends the walk in PathTo. It also marks an entry of
// continued_ that leads to no state.
constexpr std::uint32_t kNone = 0xFFFFFFFFU;

// The component types whose operations are the room's play. Controls bound only to other
// types (the windows, the music, the ads) are left alone.
const std::set<std::string>& RoomTypes() {
  // Used in two places: CollectRoom takes a scene root when its tree has one of these types or a
  // control bound to one, and ControlsHere ignores bindings to other types. Adding a type
  // therefore widens both the compared objects and the moves.
  static const std::set<std::string> types = {"Moves",          "ItemWaku",       "MoveAboutItems", "IconShowDel",
                                              "ItemIcon",       "ImageDel",       "KivaAmime1",     "Kivabox1Answer",
                                              "Kivabox2Answer", "Kivabox3Answer", "Kivabox4Answer", "Kivabox5Answer",
                                              "kivabox"};
  return types;
}

// What covers the room when it opens (the story, how to play, the opening interstitial),
// closed as a player closes it.
const std::set<std::string>& OpeningClosers() {
  // Compared with the binding's label, "Type.Operation". Settle taps a control when all of its
  // bindings are in this set.
  static const std::set<std::string> ops = {"MovesWindow.CloseStory", "MovesWindow.CloseHowtoplay",
                                            "TestAdService.Close"};
  return ops;
}
// The opening interstitial shows 8 seconds after the room opens.
constexpr double kOpeningSeconds = 9.0;
// Longer than any timed sequence of the room; a room still busy after it is reported.
constexpr double kQuietLimitSeconds = 30.0;

// The locks and the dial, and how to read and turn their wheels.
struct LockType {
  const LockShape* shape;
  // Plain function pointers hide the template argument, so locks of different shapes can sit in
  // one table and be driven by the same loops.
  int (*wheel)(host::Component&, int);
  void (*push)(host::Component&, int);
};
template <const LockShape& S>
int WheelOf(host::Component& c, int b) {
  // The cast is unchecked: the component must be the DigitLock of this very shape. CollectRoom
  // ensures the pairing by looking the component up under the shape's own type name.
  return static_cast<DigitLock<S>&>(c).wheel(b);
}
template <const LockShape& S>
void PushOf(host::Component& c, int b) {
  static_cast<DigitLock<S>&>(c).PushBotton(b);
}
template <const LockShape& S>
constexpr LockType Lock() {
  return {&S, WheelOf<S>, PushOf<S>};
}
// The order here becomes the order of locks_, and so the order in which Capture packs the wheels
// and RestoreTo unpacks them.
const LockType kLockTypes[] = {Lock<kKivabox1>(), Lock<kKivabox2>(), Lock<kKivabox3>(),
                               Lock<kKivabox4>(), Lock<kKivabox5>(), Lock<kKivaboxDial>()};
// Capture and RestoreTo stop at this count, so it must be at least the sum of the shapes' wheels;
// a wheel past it would be neither recorded nor restored.
constexpr int kMaxWheels = 24;  // all wheels of the five locks and the dial

// Gives null for a type that is not a lock, which callers use as the test for "is this binding a
// lock's".
const LockType* FindLockType(const std::string& type) {
  for (const LockType& l : kLockTypes)
    if (type == l.shape->type_name) return &l;
  return nullptr;
}

using FlagWords = std::array<std::uint64_t, 4>;
using Wheels = std::array<std::uint8_t, kMaxWheels>;  // each wheel's symbol, from 0

// What makes two states the same. The wheels are left out on purpose of this type: states that
// differ in nothing but wheel positions share one number, and AddState keeps the wheels of the
// first one found. The four words hold flags 0 to 255.
struct Key {
  FlagWords flags{};
  // An index into layouts_, valid in one process only. Between processes the layout travels as its
  // bits and is interned again on arrival.
  std::uint32_t layout = 0;  // which room objects are shown (interned)
  float rooms_x = 0;         // the room strip
  float items_x = 0;         // the close-up strip
  bool operator==(const Key&) const = default;
};

// Folds one word into a running hash. The result depends on the order, so the same words in other
// places give another hash.
std::uint64_t Mix(std::uint64_t h, std::uint64_t v) {
  h ^= v + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2);
  return h;
}

struct KeyHash {
  std::size_t operator()(const Key& k) const {
    std::uint64_t h = k.layout;
    for (auto w : k.flags) h = Mix(h, w);
    std::uint32_t rx = 0, ix = 0;
    static_assert(sizeof(float) == sizeof(std::uint32_t));
    // memcpy takes the bit pattern of the float without breaking the aliasing rules; the assertion
    // above guards the sizes.
    std::memcpy(&rx, &k.rooms_x, sizeof rx);
    std::memcpy(&ix, &k.items_x, sizeof ix);
    return Mix(Mix(h, rx), ix);
  }
};

// Lets the flags alone serve as the key of continued_.
struct FlagWordsHash {
  std::size_t operator()(const FlagWords& f) const {
    std::uint64_t h = 0;
    for (auto w : f) h = Mix(h, w);
    return h;
  }
};

// A control a move taps, as the room's layout shows it.
struct Control {
  Move::Kind kind = Move::Kind::Tap;
  // An index into objects_ and names_, not a pointer. Moves store it too, so a path recorded in
  // one load of the room can be replayed in a later one.
  std::uint32_t object = 0;
  host::Vec2 point{};
  // Lock moves: the lock, and for each wheel the control that turns it.
  int lock = -1;  // among the room's locks as loaded now
  // Entry w turns wheel w: the object's index and where to tap it. Apply uses the point.
  std::vector<std::pair<std::uint32_t, host::Vec2>> wheels;
  // 0 for a control that is not an item slot. Set only when selecting is the control's single
  // binding.
  int slot = 0;                  // the slot of item N, which only selects and puts down
  bool reads_selection = false;  // a use rule or the Look control
  // A control whose operations only place the strips (stage and close-up placements, the
  // close-up's close) reads no flag: where it leaves the strips is known without a tap.
  bool placement = false;
  // Empty means that strip stays where it is. Expand reads them when placement is true.
  std::optional<float> rooms_x, items_x;
};

// Moves.STAGE001..STAGE125: the stage number, else 0.
int StageOf(const host::Binding& b) {
  // "STAGE" and three digits make 8 characters, as in STAGE007. The cheap length and prefix tests
  // come before the loop, which builds a name for each stage number.
  if (b.type != Moves::kTypeName || b.op.size() != 8 || b.op.rfind("STAGE", 0) != 0) return 0;
  // Comparing with the built names, rather than parsing digits, means a number outside 1 to
  // kStages gives 0.
  for (int n = 1; n <= Moves::kStages; ++n)
    if (b.op == StageOpName(n)) return n;
  return 0;
}
// Moves.ITEM1_1..ITEM10_12: the close-up's place, else -1.
int CloseupOf(const host::Binding& b) {
  // -1 and not 0 stands for "none", because 0 is the first close-up's place.
  if (b.type != Moves::kTypeName || b.op.rfind("ITEM", 0) != 0) return -1;
  for (int k = 0; k < kCloseupCount; ++k)
    if (b.op == CloseupName(k)) return k;
  return -1;
}

// Writes a branch's condition for the report. Both lists go into one string: flag 12 required set
// and flag 87 required clear give "12 set, 87 clear", and two empty lists give "always".
std::string Condition(const When& w) {
  std::string out;
  auto add = [&](const FlagList& l, const char* word) {
    for (std::uint8_t i = 0; i < l.count; ++i)
      out += (out.empty() ? "" : ", ") + std::to_string(l.index[i]) + " " + word;
  };
  add(w.set, "set");
  add(w.clear, "clear");
  return out.empty() ? "always" : out;
}

// Writes a branch's steps in order and in short form: setting flag 87, playing sound 3 and going
// to stage 55 give "+87, sound 3, stage 55". An empty list gives "nothing".
std::string Steps(const StepList& s) {
  std::string out;
  for (std::uint8_t i = 0; i < s.count; ++i) {
    const Step& st = s.step[i];
    std::string one;
    switch (st.kind) {
      case Step::Kind::SetFlag:
        one = "+" + std::to_string(st.value);
        break;
      case Step::Kind::ClearFlag:
        one = "-" + std::to_string(st.value);
        break;
      case Step::Kind::Sound:
        one = "sound " + std::to_string(st.value);
        break;
      case Step::Kind::Closeup:
        one = CloseupName(st.value);
        break;
      case Step::Kind::Stage:
        one = "stage " + std::to_string(st.value);
        break;
      case Step::Kind::Consume:
        one = "consume " + std::to_string(st.value);
        break;
    }
    out += (out.empty() ? "" : ", ") + one;
  }
  return out.empty() ? "nothing" : out;
}

// A branch counts as changing the room when at least one step is not a sound. Findings complains
// about untaken branches of this kind alone, so a "locked" noise that is never heard is not a
// finding.
bool Success(const StepList& s) {
  for (std::uint8_t i = 0; i < s.count; ++i)
    if (s.step[i].kind != Step::Kind::Sound) return true;
  return false;
}

class Solver {
 public:
  explicit Solver(const SolverOptions& o) : opt_(o), backend_(o.step) {}
  // The observer holds a plain pointer to this object, so it is taken away before the members go.
  ~Solver() { SetRuleObserver(nullptr, nullptr); }
  // A copy would not be the object the observer points at, and the raw scene pointers would be
  // shared.
  Solver(const Solver&) = delete;
  Solver& operator=(const Solver&) = delete;

  SolverReport Run();

 private:
  // ---- playing -------------------------------------------------------------------------
  bool Start();
  void Frame();
  void NoteView();
  void NoteStrips(const Key& k);
  bool CallOp(const std::string& type, const std::string& op);
  bool WaitForRoom();
  void Settle();
  void RunUntilQuiet();
  // Loads the title and enters the room through its new game or continue operation.
  bool EnterFromTitle(const char* title_op, const char* what);
  bool NewGame();
  bool CollectRoom();
  bool SaveAndContinue();
  bool ContinueShortcut(const FlagWords& saved);
  void TapAt(host::Vec2 p);

  // ---- states --------------------------------------------------------------------------
  Key Capture(Wheels& wheels);
  std::uint32_t Intern(const std::vector<std::uint64_t>& bits);
  void Restore(std::uint32_t id);
  void RestoreTo(const Key& key, const Wheels& wheels);
  // Every move from a state, and what each leads to.
  struct Found {
    Move move;
    Key key;
    std::vector<std::uint64_t> bits;  // the layout, which each process interns itself
    Wheels wheels{};
  };
  struct Expansion {
    // Bit e stands for endings_[e], so eight endings fit.
    std::uint8_t ends = 0;  // endings one move away, a bit each
    // Moves tried, including those that change nothing or leave the room.
    std::uint32_t moves = 0;
    bool continued = false;  // a continue was asked for and done
    std::vector<Found> found;
  };
  Expansion Expand(const Key& key, const Wheels& wheels, bool with_continue);
  void Merge(std::uint32_t id, const Expansion& e, SolverReport& report);
  void SearchSerial(SolverReport& report, Clock::time_point t0);
  void SearchParallel(SolverReport& report, Clock::time_point t0, int jobs);
  [[noreturn]] void Work(int in, int out);
  // What a continue leads to depends on the saved flags alone, so one continue per distinct set of
  // saved flags is enough. Merge adds the edge for the other states with the same save.
  [[nodiscard]] bool NeedsContinue(std::uint32_t id) const { return !continued_.count(Saved(keys_[id].flags)); }
  static FlagWords Saved(FlagWords flags) {
    // Flags 11 to 20 all lie in the first word. Clearing them makes a save with an item selected
    // the same as one without.
    for (int f = 11; f <= 20; ++f) flags[0] &= ~(1ULL << f);  // the room's start clears the selection
    return flags;
  }
  const std::vector<Control>& ControlsHere(const Key& key);
  // Applies one move from the state the engine is in. Returns the ending's index, or -1
  // when the move stays in the room.
  int Apply(const Control& c);
  int ApplyMove(const Move& m, std::string* error);
  // Selects item N by its slot, applies the control, and puts the item down again if it is
  // still selected and its slot can be tapped.
  int ApplyWith(int item, const Control& slot, const Control& c);
  // The number of the selected item, the lowest if several flags are set, or 0 for none. All
  // selection flags are read from the first word, so their indices must stay below 64.
  [[nodiscard]] static int SelectedItem(const FlagWords& flags) {
    for (int n = 1; n <= 10; ++n)
      if ((flags[0] >> (kSelected + n)) & 1U) return n;
    return 0;
  }
  // Item n can be used when flag n is set and flag kUsedUp + n is still clear.
  [[nodiscard]] static bool Available(const FlagWords& flags, int n) {
    return ((flags[0] >> n) & 1U) != 0 && ((flags[0] >> (kUsedUp + n)) & 1U) == 0;
  }
  std::uint32_t AddState(const Key& key, const Wheels& wheels, std::uint32_t parent, Move via);
  std::vector<Move> PathTo(std::uint32_t id) const;
  std::vector<std::string> Describe(const std::vector<Move>& path) const;
  std::string Dump() const;
  void Verify(const std::vector<std::uint32_t>& ids, SolverReport& report);
  void CheckClues(const std::vector<Clue>& clues, const std::vector<std::uint32_t>& back_begin,
                  const std::vector<std::uint32_t>& back, SolverReport& report);
  [[nodiscard]] bool Shows(std::uint32_t s, const Clue& clue) const;

  // Static, with the Solver passed as an untyped pointer, to fit the observer's plain function
  // signature.
  static void OnRule(const Rule& rule, int branch, void* self);

  SolverOptions opt_;
  // Declared before game_ and runner_, which are built on it, so that it is destroyed after them.
  platform::HeadlessBackend backend_;
  std::unique_ptr<Game> game_;
  std::unique_ptr<Runner> runner_;
  // Borrowed from game_, which owns it.
  host::Engine* engine_ = nullptr;

  // The room scene as loaded now: its objects in tree order, the two strips, the locks.
  std::vector<host::SceneObject*> objects_;
  // Parallel to objects_: the object's name, or its path where several objects share the name.
  std::vector<std::string> names_;
  std::vector<std::uint64_t> hit_mask_;  // objects whose showing can change what a tap reaches
  std::vector<bool> started_;            // shown at least once in this load of the room
  // 0 until the first load sets it; later loads must match it.
  std::size_t expected_objects_ = 0;
  // Raw pointers into the loaded scene, as are items_ and objects_. They go stale when the scene
  // does; rooms_handle_ is how the code notices.
  host::SceneObject* rooms_ = nullptr;
  host::SceneObject* items_ = nullptr;
  host::Handle<host::SceneObject> rooms_handle_;
  std::vector<std::pair<const LockType*, host::Component*>> locks_;
  std::vector<std::string> endings_;  // the scenes the room's ending operations lead to

  // The states, in the order found.
  std::vector<Key> keys_;
  // Parallel to keys_: the wheels as they stood when the state was first found.
  std::vector<Wheels> wheels_;
  std::vector<std::uint32_t> parent_;
  // The move that leads from parent_ to the state. The start state's entry is a default Move and
  // means nothing.
  std::vector<Move> via_;
  std::unordered_map<Key, std::uint32_t, KeyHash> index_;
  std::vector<std::vector<std::uint64_t>> layouts_;
  // From a layout's hash to its index. A multimap, because two layouts may have the same hash.
  std::unordered_multimap<std::uint64_t, std::uint32_t> layout_index_;
  // The edges of state s are edges_[edge_begin_[s]] up to, but not including, edges_[edge_begin_[s
  // + 1]]. This works because Merge is called in the order of the state numbers and Run adds a
  // closing entry after the search.
  std::vector<std::uint32_t> edge_begin_;
  std::vector<std::uint32_t> edges_;
  std::vector<std::uint8_t> ends_;  // endings one move away, a bit each
  // From the saved flags to the state that continuing them leads to.
  std::unordered_map<FlagWords, std::uint32_t, FlagWordsHash> continued_;
  // Lets RestoreTo skip work when the engine already shows the wanted state. Any code that taps,
  // loads or sets flags must reset it first, or a later restore would wrongly do nothing.
  std::optional<std::pair<Key, Wheels>> shows_;  // the state the engine shows, when known

  // The key of the controls cache. Its layout is the one masked by hit_mask_, so states that
  // differ only in objects irrelevant to taps share one list of controls.
  struct LayoutKey {
    std::uint32_t layout;
    float rooms_x, items_x;
    bool operator==(const LayoutKey&) const = default;
  };
  struct LayoutKeyHash {
    std::size_t operator()(const LayoutKey& k) const {
      // Borrows KeyHash by filling a Key whose flags stay zero.
      Key key;
      key.layout = k.layout;
      key.rooms_x = k.rooms_x;
      key.items_x = k.items_x;
      return KeyHash()(key);
    }
  };
  std::unordered_map<LayoutKey, std::vector<Control>, LayoutKeyHash> controls_;

  std::set<std::string> reads_selection_;  // "Type.Operation" of every operation that reads it
  std::set<int> stages_, closeups_;
  // Bit b of a rule's entry stands for its branch b, so a rule may have up to 32 branches.
  std::map<std::string, std::uint32_t> taken_;  // rule -> bits of branches taken
  std::vector<std::string> problems_;
  std::set<std::string> problem_seen_;
  // Keeps the first of equal messages, in the order they came up. The same trouble can turn up in
  // thousands of states and must not flood the report.
  void Problem(const std::string& p) {
    if (problem_seen_.insert(p).second) problems_.push_back(p);
  }
};

void Solver::OnRule(const Rule& rule, int branch, void* self) {
  // A negative branch number is not recorded. In a parallel search each worker fills its own copy
  // of taken_, and the copies are joined at the end.
  if (branch >= 0) static_cast<Solver*>(self)->taken_[rule.name] |= 1U << branch;
}

// ---- playing ---------------------------------------------------------------------------

bool Solver::Start() {
  // Builds the game on a memory store and loads the first scene, then collects what the search
  // needs from the registry and the rule tables, and ends by entering the room. After a false
  // return at least one problem says why.
  game_ = std::make_unique<Game>(std::make_unique<host::MemoryStore>(), backend_, opt_.content_dir);
  engine_ = &game_->engine();
  engine_->log().set_echo(false);
  engine_->set_drawing(false);  // nothing is shown
  engine_->system().SetLanguage(host::Language::English, "en");
  runner_ = std::make_unique<Runner>(*engine_, backend_, opt_.step);
  if (auto err = engine_->LoadSceneNow(opt_.first_scene)) {
    Problem("cannot load the first scene: " + *err);
    return false;
  }
  if (const host::TypeInfo* moves = engine_->registry().Find(Moves::kTypeName))
    for (const host::OpInfo& op : moves->ops)
      if (op.name.rfind("GameEnding", 0) == 0) endings_.push_back("ending" + op.name.substr(10));
  // The operations whose outcome depends on which item is selected: the rules that test a
  // selection flag, and the inspection of the selected item.
  for (const auto& table : {NavigationRules(), PickupRules(), UseRules()})
    for (const Rule& rule : table)
      for (std::uint8_t b = 0; b < rule.branches.count; ++b) {
        // A rule reads the selection if any branch tests one of the ten flags after kSelected,
        // whether for set or for clear. A rule missed here would not be tried with an item in
        // hand.
        const When& w = rule.branches.branch[b].when;
        for (const FlagList* l : {&w.set, &w.clear})
          for (std::uint8_t i = 0; i < l->count; ++i)
            if (l->index[i] >= kSelected + 1 && l->index[i] <= kSelected + 10)
              reads_selection_.insert(std::string(Moves::kTypeName) + "." + rule.name);
      }
  if (const host::TypeInfo* inspect = engine_->registry().Find("MoveAboutItems"))
    for (const host::OpInfo& op : inspect->ops)
      if (op.name.rfind("OpenItem", 0) == 0) reads_selection_.insert("MoveAboutItems." + op.name);
  // Set before the first new game, so rules that run from then on are recorded.
  SetRuleObserver(&Solver::OnRule, this);
  return NewGame();
}

// Runs one frame and notes the view after it, so a stage or close-up that a timed sequence shows
// in passing still counts as shown.
void Solver::Frame() {
  runner_->RunFrames(1);
  NoteView();
}

// The counterpart of NoteView for placements that Expand works out without the engine showing
// them.
void Solver::NoteStrips(const Key& k) {
  if (auto n = StageAt(k.rooms_x)) stages_.insert(*n);
  if (auto n = CloseupAt(k.items_x)) closeups_.insert(*n);
}

void Solver::NoteView() {
  // rooms_ and items_ may be read only while the room they belong to is loaded, so the handle and
  // the scene name are checked first.
  if (!rooms_handle_.alive() || engine_->scene_name() != opt_.room) return;
  if (auto n = StageAt(rooms_->local_position().x)) stages_.insert(*n);
  if (auto k = CloseupAt(items_->local_position().x)) closeups_.insert(*k);
}

// Runs an operation directly, without a tap, on the first component of the type. False means that
// the type, the operation or a component is absent; SaveAndContinue uses that to fall back from
// the menu's save to the room's.
bool Solver::CallOp(const std::string& type, const std::string& op) {
  const host::TypeInfo* t = engine_->registry().Find(type);
  const host::OpInfo* info = t ? t->FindOp(op) : nullptr;
  host::Component* c = t ? engine_->FindFirst(*t) : nullptr;
  if (!info || !c) return false;
  info->handler(*c);
  return true;
}

bool Solver::WaitForRoom() {
  // Time is the engine's own, not the wall clock, so the limit does not depend on how fast the
  // machine is.
  const double start = engine_->time();
  while (engine_->time() - start < kQuietLimitSeconds) {
    runner_->RunFrames(1);
    auto* fade = FadeManager::Instance();
    // The scene's name alone is not enough: the fade must be over and no sequence running. With no
    // FadeManager there is no fade to wait for.
    if (engine_->scene_name() == opt_.room && (!fade || !fade->is_fading()) && !engine_->busy()) return true;
  }
  Problem("the room \"" + opt_.room + "\" did not open from the title within " +
          std::to_string(static_cast<int>(kQuietLimitSeconds)) + " s (scene now: " + engine_->scene_name() + ")");
  return false;
}

// What covers the room when it opens is closed as a player closes it, until the opening
// interstitial has come and gone.
void Solver::Settle() {
  const double start = engine_->time();
  double next_look = start;
  // At most 39 seconds of engine time: 9 for the opening and 30 more.
  while (engine_->time() - start < kOpeningSeconds + kQuietLimitSeconds) {
    bool closed = false;
    if (engine_->time() >= next_look) {  // a look every quarter second is enough
      next_look = engine_->time() + 0.25;
      for (const auto& c : engine_->ReachableControls()) {
        if (!c.object->button || c.object->button->on_click.empty()) continue;
        bool closer = true;
        // One binding that is not a closer rules the control out, since tapping it would change
        // the room before the search begins.
        for (const auto& b : c.object->button->on_click) closer = closer && OpeningClosers().count(b.label()) != 0;
        if (closer) {
          TapAt(c.tap_point);
          closed = true;
          // The tap may have changed what is reachable, so the rest of this list is not used.
          break;
        }
      }
    }
    if (closed) {
      // Until the window has slid away.
      for (const double t = engine_->time(); engine_->busy() && engine_->time() - t < kQuietLimitSeconds;)
        runner_->RunFrames(1);
      continue;
    }
    // Even with nothing left to close, the loop goes on to 9 seconds, because the interstitial
    // that appears at 8 would otherwise cover the room in the first state.
    if (engine_->time() - start >= kOpeningSeconds) break;
    runner_->RunFrames(1);
  }
  RunUntilQuiet();
}

// Continuing a save loads the room afresh with the saved flags: every object as the scene
// places it, the selection cleared (ItemWaku's scene start), the wheels at 0 (the locks'),
// the comeback interstitial's flag 150 cleared (AdmobBG's creation); the pictures that
// follow the flags catch up in the first frame. The first state of the search is that
// same room with every flag clear, and every picture that follows the flags does so from
// the scene's start, so that state's objects, these flags and one frame are the continued
// room. Verify() replays continues through the title and compares the whole room.
bool Solver::ContinueShortcut(const FlagWords& saved) {
  Restore(0);
  // Restore has just recorded state 0 as shown, and the flags set below make that untrue.
  shows_.reset();
  auto& flags = FlagManager::Instance()->flags;
  // Flag i is bit i % 64 of word i / 64. Flags from 256 on have no place in FlagWords and are left
  // as they are.
  for (std::size_t i = 0; i < flags.size() && i < 256; ++i) flags[i] = ((saved[i / 64] >> (i % 64)) & 1U) != 0;
  for (int n = 1; n <= 10; ++n) flags[static_cast<std::size_t>(ItemSelected(n))] = false;
  flags[static_cast<std::size_t>(kVideoAdStarted)] = false;
  Frame();
  return true;
}

// Lets everything started by a move come to its end, so a timed sequence is captured as its end
// state. Besides busy() it looks at next_due(), so that the room is not captured while a delayed
// call still waits.
void Solver::RunUntilQuiet() {
  const double start = engine_->time();
  while (engine_->busy() || engine_->next_due() >= 0) {
    // A sequence that never ends becomes a reported problem instead of a hang.
    if (engine_->time() - start >= kQuietLimitSeconds) {
      Problem("the room was still busy " + std::to_string(static_cast<int>(kQuietLimitSeconds)) +
              " s after a move (a delayed call, routine or move that never ends)");
      return;
    }
    Frame();
  }
}

// Runs a single frame after the tap. Callers that need the effects to be over must call
// RunUntilQuiet themselves.
void Solver::TapAt(host::Vec2 p) {
  engine_->Tap(p.x, p.y);
  Frame();
}

// The one way into the room, for both a new game and a continue. The steps build on each other:
// the title must have run a frame before its operation is called, the room must be open before
// Settle can close its windows, and CollectRoom comes last so that its pointers belong to the
// settled room.
bool Solver::EnterFromTitle(const char* title_op, const char* what) {
  if (auto err = engine_->LoadSceneNow(opt_.title)) {
    Problem("cannot load the title: " + *err);
    return false;
  }
  runner_->RunFrames(1);
  if (!CallOp("MovesTitle", title_op)) {
    Problem(std::string("the title has no MovesTitle to ") + what);
    return false;
  }
  if (!WaitForRoom()) return false;
  Settle();
  return CollectRoom();
}

bool Solver::NewGame() {
  // The load below replaces the scene, so whatever state was shown is gone.
  shows_.reset();
  return EnterFromTitle("NewScene", "start a new game");
}

bool Solver::SaveAndContinue() {
  shows_.reset();
  // The menu's save when the room has the menu, else the room's own.
  if (!CallOp("MovesWindow", "Save") && !CallOp(Moves::kTypeName, "Save")) {
    Problem("the room has no save operation");
    return false;
  }
  runner_->RunFrames(1);  // the frame's commit lands the save
  return EnterFromTitle("LoadScene", "continue");
}

// Rebuilds everything that points into the scene: objects, names, strips, locks and the tap mask.
// It must run after each load of the room. Moves and layouts refer to objects by their index here,
// so the order has to be the same from load to load.
bool Solver::CollectRoom() {
  objects_.clear();
  names_.clear();
  locks_.clear();
  Moves* moves = engine_->FindFirst<Moves>();
  if (!moves || !moves->PanelRooms || !moves->PanelItems) {
    Problem("the room has no Moves with both strips");
    return false;
  }
  rooms_ = moves->PanelRooms.get();
  items_ = moves->PanelItems.get();
  rooms_handle_ = rooms_->handle();
  // The room's roots: those that carry a room component or a control bound to one.
  auto room_part = [&](const host::SceneObject& o) {
    for (const auto& c : o.components())
      if (RoomTypes().count(c->type().name)) return true;
    if (o.button)
      for (const auto& b : o.button->on_click)
        if (RoomTypes().count(b.type)) return true;
    return false;
  };
  auto add = [&](host::SceneObject& o) {
    // Destroyed objects get no index.
    if (o.destroyed()) return false;
    objects_.push_back(&o);
    return true;
  };
  // One object that passes room_part is enough to take the root's whole tree. Objects without a
  // room component are listed too, because their showing or hiding is part of the state.
  for (const auto& r : engine_->roots())
    if (!r->kept() && host::FindInTree(*r, room_part)) host::WalkTree(*r, add);
  // An object matters to the hit test when it can take a tap, clips, or holds one that does.
  auto takes_hits = [](const host::SceneObject& o) {
    return o.button || o.slider || o.dropdown || o.mask || (o.image && o.image->enabled && o.image->raycast);
  };
  auto hits = [&](const host::SceneObject& o) { return host::FindInTree(o, takes_hits) != nullptr; };
  // One bit per object, rounded up to whole words: 130 objects need (130 + 63) / 64 = 3 words.
  hit_mask_.assign((objects_.size() + 63) / 64, 0);
  started_.assign(objects_.size(), false);
  for (std::size_t i = 0; i < objects_.size(); ++i) {
    if (hits(*objects_[i])) hit_mask_[i / 64] |= 1ULL << (i % 64);
    started_[i] = objects_[i]->active();
  }
  // The first load sets the number that later loads are held to. With another count the recorded
  // indices would point at other objects.
  if (expected_objects_ == 0) expected_objects_ = objects_.size();
  if (objects_.size() != expected_objects_) {
    Problem("the room has " + std::to_string(objects_.size()) + " objects after a load, " +
            std::to_string(expected_objects_) + " before");
    return false;
  }
  std::map<std::string, int> count;
  for (auto* o : objects_) ++count[o->name()];
  // Shared names are replaced by the path, so that a move in a report points to one object.
  for (auto* o : objects_) names_.push_back(count[o->name()] > 1 ? o->path() : o->name());
  for (const LockType& l : kLockTypes)
    if (const host::TypeInfo* t = engine_->registry().Find(l.shape->type_name))
      if (host::Component* c = engine_->FindFirst(*t)) locks_.emplace_back(&l, c);
  return true;
}

// ---- states ----------------------------------------------------------------------------

std::uint32_t Solver::Intern(const std::vector<std::uint64_t>& bits) {
  std::uint64_t h = 0;
  for (auto w : bits) h = Mix(h, w);
  auto [a, b] = layout_index_.equal_range(h);
  for (auto it = a; it != b; ++it)
    if (layouts_[it->second] == bits) return it->second;
  layouts_.push_back(bits);
  const auto id = static_cast<std::uint32_t>(layouts_.size() - 1);
  layout_index_.emplace(h, id);
  return id;
}

// Reads the state the engine is in. The wheels go to the caller's array because they are not part
// of the Key.
Key Solver::Capture(Wheels& wheels) {
  Key k;
  const auto& flags = FlagManager::Instance()->flags;
  for (std::size_t i = 0; i < flags.size() && i < 256; ++i)
    if (flags[i]) k.flags[i / 64] |= 1ULL << (i % 64);
  std::vector<std::uint64_t> bits((objects_.size() + 63) / 64, 0);
  for (std::size_t i = 0; i < objects_.size(); ++i)
    if (objects_[i]->active_self()) {
      bits[i / 64] |= 1ULL << (i % 64);
      // An object seen showing has had its start in play, so RestoreTo need not run a frame for
      // it.
      started_[i] = true;
    }
  k.layout = Intern(bits);
  k.rooms_x = rooms_->local_position().x;
  k.items_x = items_->local_position().x;
  // Entries past the last wheel stay 0, so that comparing two Wheels compares real wheels only.
  wheels.fill(0);
  // Counts through all locks together: if the first lock has 4 wheels they fill entries 0 to 3 and
  // the next lock begins at 4. RestoreTo must walk in the same way.
  int w = 0;
  for (const auto& [type, comp] : locks_)
    for (int b = 0; b < type->shape->wheels && w < kMaxWheels; ++b)
      wheels[static_cast<std::size_t>(w++)] = static_cast<std::uint8_t>(type->wheel(*comp, b));
  return k;
}

void Solver::Restore(std::uint32_t id) { RestoreTo(keys_[id], wheels_[id]); }

void Solver::RestoreTo(const Key& k, const Wheels& wheels) {
  // Expand restores before every tap; when the last move changed nothing, this makes the call
  // free.
  if (shows_ && *shows_ == std::make_pair(k, wheels)) return;
  const auto& bits = layouts_[k.layout];
  bool shown = false;
  for (std::size_t i = 0; i < objects_.size(); ++i) {
    const bool on = ((bits[i / 64] >> (i % 64)) & 1U) != 0;
    // Objects that already stand right are not touched.
    if (objects_[i]->active_self() != on) {
      objects_[i]->SetActive(on);
      if (on && !started_[i]) shown = started_[i] = true;
    }
  }
  // Only x is part of the state; both strips are put back with y and z at 0.
  rooms_->SetLocalPosition({k.rooms_x, 0, 0});
  items_->SetLocalPosition({k.items_x, 0, 0});
  auto& flags = FlagManager::Instance()->flags;
  for (std::size_t i = 0; i < flags.size() && i < 256; ++i) flags[i] = ((k.flags[i / 64] >> (i % 64)) & 1U) != 0;
  int w = 0;
  for (const auto& [type, comp] : locks_)
    for (int b = 0; b < type->shape->wheels && w < kMaxWheels; ++b) {
      const int want = static_cast<int>(wheels[static_cast<std::size_t>(w++)]);
      // The wheel is pushed on until it shows the wanted symbol. The limit of one round of symbols
      // ends the loop if that symbol never comes.
      for (int turns = 0; type->wheel(*comp, b) != want && turns < type->shape->symbols; ++turns) type->push(*comp, b);
    }
  // Components on objects shown for the first time wake and start, as in play's next frame.
  if (shown) runner_->RunFrames(1);
  // Recorded sounds are not part of a state, and over a whole search the lists would keep growing.
  engine_->outputs().sounds.clear();
  backend_.recording().one_shots.clear();
  shows_ = std::make_pair(k, wheels);
}

// The controls that can be tapped in a state, cached by what can affect a tap. On a miss the list
// is read from the engine, so the engine must already show the state of the key.
const std::vector<Control>& Solver::ControlsHere(const Key& key) {
  std::vector<std::uint64_t> hit = layouts_[key.layout];
  // Clears the bits of objects that no tap can depend on. The masked set is interned in the same
  // table as full layouts; this is harmless, as a number always means the same bits.
  for (std::size_t w = 0; w < hit.size(); ++w) hit[w] &= hit_mask_[w];
  const LayoutKey lk{Intern(hit), key.rooms_x, key.items_x};
  if (auto it = controls_.find(lk); it != controls_.end()) return it->second;
  std::unordered_map<const host::SceneObject*, std::uint32_t> index;
  for (std::size_t i = 0; i < objects_.size(); ++i) index[objects_[i]] = static_cast<std::uint32_t>(i);
  const auto reachable = engine_->ReachableControls();
  std::vector<Control> out;
  for (const auto& rc : reachable) {
    if (!rc.object->button) continue;
    auto at = index.find(rc.object);
    if (at == index.end()) continue;  // not the room's
    // Over the bindings, room says that one is the room's, plain that one does more than turn or
    // answer a lock or save, and placement that the plain ones all just move the strips.
    bool room = false, answer = false, plain = false, reads_selection = false, placement = true;
    std::optional<float> rooms_x, items_x;
    int slot = 0;
    host::Component* lock_comp = nullptr;
    const LockType* lock = nullptr;
    int lock_index = -1;
    for (const auto& b : rc.object->button->on_click) {
      if (!RoomTypes().count(b.type)) continue;
      room = true;
      if (const LockType* l = FindLockType(b.type)) {
        if (b.op == "AnswerButton") {
          lock = l;
          lock_comp = b.target.get();
          for (std::size_t i = 0; i < locks_.size(); ++i)
            if (locks_[i].second == lock_comp) lock_index = static_cast<int>(i);
          answer = lock_index >= 0;
        }
        continue;  // the wheels are turned by the lock move, the dial changes nothing
      }
      if (b.type == Moves::kTypeName && b.op == "Save") continue;  // counted with continuing
      plain = true;
      if (reads_selection_.count(b.label())) reads_selection = true;
      if (auto stage = StageOf(b); stage > 0) {
        // Worked-out positions must equal, to the bit, what a tap would leave, because Key
        // compares the floats exactly; otherwise one view would become two states.
        rooms_x = StagePosition(stage).x;
      } else if (auto k = CloseupOf(b); k >= 0) {
        items_x = Moves::kCloseupPitch * static_cast<float>(k);
      } else if (b.type == "ItemWaku" && b.op == "ITEM_CLOSE") {
        items_x = Moves::kCloseupClosedX;
      } else {
        // One operation of another kind is enough: the control must then be really tapped to learn
        // what it does.
        placement = false;
      }
      if (b.type == "ItemWaku" && b.op.size() == 10 && b.op.rfind("ITEM", 0) == 0 && b.op.substr(6) == "waku")
        slot = std::atoi(b.op.substr(4, 2).c_str());
    }
    if (!room) continue;
    Control c;
    c.object = at->second;
    c.point = rc.tap_point;
    c.reads_selection = reads_selection;
    // An answer button can have strip moves bound to it as well, but its outcome also depends on
    // the lock.
    c.placement = placement && !answer;
    c.rooms_x = rooms_x;
    c.items_x = items_x;
    // With a second binding the tap would do more than select, and could not be folded into other
    // moves.
    if (rc.object->button->on_click.size() == 1) c.slot = slot;
    if (answer && lock_comp) {
      c.kind = Move::Kind::Lock;
      c.lock = lock_index;
      bool all = true;
      for (int w = 0; w < lock->shape->wheels; ++w) {
        // The operations count wheels from 1, while wheel() counts from 0.
        const std::string op = "PushBotton" + std::to_string(w + 1);
        bool found = false;
        for (const auto& other : reachable) {
          if (!other.object->button) continue;
          for (const auto& b : other.object->button->on_click)
            if (b.type == lock->shape->type_name && b.op == op && b.target.get() == lock_comp) {
              auto oi = index.find(other.object);
              c.wheels.emplace_back(oi == index.end() ? 0 : oi->second, other.tap_point);
              found = true;
              break;
            }
          if (found) break;
        }
        if (!found) {
          all = false;
          // The lock move is left out when a wheel is out of reach, since a player could not enter
          // the code from here, and the problem says which wheel.
          Problem(std::string(lock->shape->type_name) + ": wheel " + std::to_string(w + 1) +
                  " cannot be tapped where its answer \"" + names_[c.object] + "\" can");
        }
      }
      if (all) out.push_back(std::move(c));
    } else if (plain) {
      out.push_back(std::move(c));
    }
  }
  return controls_.emplace(lk, std::move(out)).first->second;
}

// Besides an ending's index and -1 it may return -2: the move left the room for a scene that is
// not an ending. In both cases of leaving, a new game has been started and the state the move
// began from is gone.
int Solver::Apply(const Control& c) {
  shows_.reset();
  if (c.kind == Move::Kind::Lock) {
    const auto& [lock, comp] = locks_[static_cast<std::size_t>(c.lock)];
    for (int w = 0; w < lock->shape->wheels; ++w) {
      const int want = lock->shape->code[static_cast<std::size_t>(w)];
      const host::Vec2 point = c.wheels[static_cast<std::size_t>(w)].second;
      // Turns the wheel by taps, as a player would, and not by calling the lock. No tap is made
      // for a wheel that already shows its symbol.
      for (int turns = 0; lock->wheel(*comp, w) != want && turns < lock->shape->symbols; ++turns) TapAt(point);
    }
  }
  TapAt(c.point);
  auto* fade = FadeManager::Instance();
  if (fade && fade->is_fading()) {
    const double start = engine_->time();
    // The manager is fetched anew for each frame, as a scene change during the fade may replace or
    // remove it.
    while (((fade = FadeManager::Instance()) && fade->is_fading()) && engine_->time() - start < kQuietLimitSeconds)
      runner_->RunFrames(1);
    const std::string scene = engine_->scene_name();
    if (scene != opt_.room) {
      int ending = -1;
      for (std::size_t e = 0; e < endings_.size(); ++e)
        if (endings_[e] == scene) ending = static_cast<int>(e);
      if (ending < 0) Problem("\"" + names_[c.object] + "\" leaves the room for \"" + scene + "\", not an ending");
      // The search needs a loaded room to go on with; the next RestoreTo then brings back the
      // state it wants.
      NewGame();
      return ending < 0 ? -2 : ending;
    }
    // The scene has the same name but was loaded again, so the old pointers are dead.
    if (!rooms_handle_.alive()) CollectRoom();
  }
  RunUntilQuiet();
  engine_->outputs().sounds.clear();
  backend_.recording().one_shots.clear();
  return -1;
}

// Returns the number of the state, adding it if the key is new. A known key keeps its first parent
// and move, and as states are found breadth first, that path is a shortest one.
std::uint32_t Solver::AddState(const Key& key, const Wheels& wheels, std::uint32_t parent, Move via) {
  // The new number is taken before the push, so it equals the position in keys_ and in the arrays
  // parallel to it.
  auto [it, fresh] = index_.emplace(key, static_cast<std::uint32_t>(keys_.size()));
  if (!fresh) return it->second;
  keys_.push_back(key);
  wheels_.push_back(wheels);
  parent_.push_back(parent);
  via_.push_back(via);
  ends_.push_back(0);
  return it->second;
}

std::vector<Move> Solver::PathTo(std::uint32_t id) const {
  std::vector<Move> path;
  // Collects the moves from the state back to the start, so the list has to be reversed. The start
  // state itself gives an empty path.
  for (std::uint32_t s = id; parent_[s] != kNone; s = parent_[s]) path.push_back(via_[s]);
  std::reverse(path.begin(), path.end());
  return path;
}

std::vector<std::string> Solver::Describe(const std::vector<Move>& path) const {
  std::vector<std::string> out;
  for (const Move& m : path) {
    switch (m.kind) {
      case Move::Kind::Tap:
        // With an item in hand this reads "Crack(item 7)", without one just "Crack".
        out.push_back(names_[m.object] + (m.select ? "(item " + std::to_string(m.select) + ")" : ""));
        break;
      case Move::Kind::SaveContinue:
        out.emplace_back("[save, continue]");
        break;
      // A lock is written with the code its wheels are turned to, read from the shape through the
      // answer button's binding. An item in hand follows the code.
      case Move::Kind::Lock: {
        std::string code;
        if (objects_[m.object]->button)
          for (const auto& b : objects_[m.object]->button->on_click)
            if (const LockType* l = FindLockType(b.type); l && b.op == "AnswerButton")
              for (int w = 0; w < l->shape->wheels; ++w)
                code += std::to_string(l->shape->code[static_cast<std::size_t>(w)]);
        out.push_back(names_[m.object] + "(" + code + (m.select ? ", item " + std::to_string(m.select) : "") + ")");
        break;
      }
    }
  }
  return out;
}

int Solver::ApplyWith(int item, const Control& slot, const Control& c) {
  shows_.reset();
  TapAt(slot.point);
  const int ending = Apply(c);
  // Nothing to put down if the room was left or if the move used the item and cleared its
  // selection.
  if (ending != -1 || !Flag(kSelected + item)) return ending;
  Wheels w{};
  // The move may have changed the view, so the slot is looked up among the controls of the state
  // reached, not those from before.
  const Key here = Capture(w);
  for (const Control& s : ControlsHere(here))
    if (s.slot == item) {
      TapAt(s.point);
      RunUntilQuiet();
      break;
    }
  // If the slot could not be tapped, the item stays selected. Expand then treats slots in that
  // state as ordinary taps.
  return -1;
}

// Plays one move of a recorded path again, finding its control among those reachable now.
int Solver::ApplyMove(const Move& m, std::string* error) {
  if (m.kind == Move::Kind::SaveContinue) {
    // Goes through the real save and title, not ContinueShortcut, which is what lets Verify test
    // the shortcut. Failure shows in *error and not in the return value, so callers must look
    // there.
    if (!SaveAndContinue()) *error = "save and continue failed";
    return -1;
  }
  Wheels wheels{};
  const Key here = Capture(wheels);
  const std::vector<Control> controls = ControlsHere(here);
  const Control* slot = nullptr;
  for (const Control& c : controls)
    if (m.select && c.slot == m.select) slot = &c;
  for (const Control& c : controls)
    if (c.object == m.object && c.kind == m.kind) {
      if (!m.select) return Apply(c);
      if (slot) return ApplyWith(m.select, *slot, c);
    }
  *error = "\"" + names_[m.object] + "\" cannot be tapped on the way";
  return -1;
}

// Writes out more than a Key holds: positions, rotations, pictures, texts and the wheels. So
// Verify can catch differences that the search itself would not see.
std::string Solver::Dump() const {
  std::ostringstream out;
  for (std::size_t i = 0; i < objects_.size(); ++i) {
    const host::SceneObject& o = *objects_[i];
    out << names_[i] << " active=" << o.active_self() << " pos=" << o.local_position().x << "," << o.local_position().y
        << " rot=" << o.rotation();
    if (o.image) out << " picture=" << o.image->picture;
    if (o.text) out << " text=" << o.text->text;
    out << "\n";
  }
  out << "flags";
  const auto& flags = FlagManager::Instance()->flags;
  for (std::size_t i = 0; i < flags.size(); ++i)
    if (flags[i]) out << " " << i;
  out << "\nwheels";
  for (const auto& [type, comp] : locks_)
    for (int b = 0; b < type->shape->wheels; ++b) out << " " << type->wheel(*comp, b);
  out << "\n";
  return out.str();
}

// Each state is reached again by replaying its path from a new game, and compared, object
// by object, with the same state restored on a freshly opened room.
void Solver::Verify(const std::vector<std::uint32_t>& ids, SolverReport& report) {
  // Both halves begin with a new game, so that neither inherits anything from the other or from
  // the state before.
  for (std::uint32_t id : ids) {
    if (!NewGame()) return;
    std::string error;
    for (const Move& m : PathTo(id)) {
      ApplyMove(m, &error);
      if (!error.empty()) break;
    }
    if (!error.empty()) {
      Problem("replaying state " + std::to_string(id) + ": " + error);
      // A state whose path could not be replayed is not counted as verified.
      continue;
    }
    const std::string played = Dump();
    if (!NewGame()) return;
    Restore(id);
    const std::string restored = Dump();
    ++report.verified;
    if (played == restored) continue;
    std::istringstream a(played), b(restored);
    std::string la, lb;
    // Stops at the first pair of lines that differ, and the problem quotes that pair.
    while (std::getline(a, la) && std::getline(b, lb))
      if (la != lb) break;
    Problem("state " + std::to_string(id) + " restored differs from the same state played: played \"" + la +
            "\", restored \"" + lb + "\"");
  }
}

// ---- clues -----------------------------------------------------------------------------

// On screen: a close-up of the clue, or a view of it with no close-up over it.
bool Solver::Shows(std::uint32_t s, const Clue& clue) const {
  const Key& k = keys_[s];
  // An exact comparison works here because the Key holds the same constant that closing a close-up
  // gives.
  if (k.items_x == Moves::kCloseupClosedX) {
    const auto n = StageAt(k.rooms_x);
    return n && std::find(clue.stages.begin(), clue.stages.end(), *n) != clue.stages.end();
  }
  const auto n = CloseupAt(k.items_x);
  return n && std::find(clue.closeups.begin(), clue.closeups.end(), *n) != clue.closeups.end();
}

void Solver::CheckClues(const std::vector<Clue>& clues, const std::vector<std::uint32_t>& back_begin,
                        const std::vector<std::uint32_t>& back, SolverReport& report) {
  for (const Clue& clue : clues) {
    // The clue's step is still to be done while at least one of its "done" flags is clear.
    auto pending = [&](std::uint32_t s) {
      for (int f : clue.done)
        if (!((keys_[s].flags[static_cast<std::size_t>(f / 64)] >> (f % 64)) & 1U)) return true;
      return false;
    };
    const ClueFinding f =
        CheckClue(keys_.size(), back_begin, back, parent_, pending, [&](std::uint32_t s) { return Shows(s, clue); });
    ClueReport r;
    r.clue = clue;
    r.lost = f.lost;
    r.seen_before_step = f.seen_before_step;
    if (f.lost) {
      r.path = Describe(PathTo(f.first));
      // The state after which the clue is lost lies on the way to the first lost state. If it is 5
      // moves from the start, the fifth entry, r.path[4], is the move to blame. At 0 moves there
      // is none to name.
      const std::size_t upto = PathTo(f.lost_after).size();
      if (upto > 0 && upto <= r.path.size()) r.lost_by = r.path[upto - 1];
      if (auto n = StageAt(keys_[f.first].rooms_x)) r.stage = *n;
    }
    report.clues.push_back(std::move(r));
  }
}

// ---- the search ------------------------------------------------------------------------

Solver::Expansion Solver::Expand(const Key& key, const Wheels& wheels, bool with_continue) {
  // Tries each move from one state and returns what it leads to, without touching keys_ or edges_.
  // That is why a worker can run it on a state it was sent.
  Expansion e;
  RestoreTo(key, wheels);
  const std::vector<Control> controls = ControlsHere(key);  // a copy: the cache may grow
  const bool none_selected = SelectedItem(key.flags) == 0;
  Wheels after{};
  auto record = [&](int ending, Move move) {
    ++e.moves;
    if (ending >= 0) e.ends |= static_cast<std::uint8_t>(1U << ending);
    // After an ending or a wrong exit the engine shows a new game, so there is no result to
    // capture.
    if (ending != -1) return;
    const Key k = Capture(after);
    // The captured state is what the engine shows now; if the move changed nothing, the next
    // restore has nothing to do.
    shows_ = std::make_pair(k, after);
    if (k == key && after == wheels) return;
    e.found.push_back({move, k, layouts_[k.layout], after});
  };
  for (const Control& c : controls) {
    if (none_selected && c.slot) continue;  // selecting is folded into the moves below
    if (c.placement && none_selected) {
      // Where it leaves the strips is all it changes: the frame after it finds every picture
      // already following the flags, and nothing waits to run in a quiet room.
      ++e.moves;
      Key k = key;
      if (c.rooms_x) k.rooms_x = *c.rooms_x;
      if (c.items_x) k.items_x = *c.items_x;
      // The engine never shows this placement, so its stage or close-up has to be noted here.
      NoteStrips(k);
      if (!(k == key)) e.found.push_back({{c.kind, 0, c.object}, k, layouts_[k.layout], wheels});
      continue;
    }
    // The move before this one has left the engine elsewhere.
    RestoreTo(key, wheels);
    record(Apply(c), {c.kind, 0, c.object});
  }
  if (none_selected)
    for (const Control& slot : controls) {
      // Tries each item that is held and not used up with each control that reads the selection: 3
      // items and 4 such controls make 12 moves. Controls that ignore the selection were tried
      // once above.
      if (!slot.slot || !Available(key.flags, slot.slot)) continue;
      for (const Control& c : controls) {
        if (!c.reads_selection) continue;
        RestoreTo(key, wheels);
        record(ApplyWith(slot.slot, slot, c), {c.kind, static_cast<std::uint8_t>(slot.slot), c.object});
      }
    }
  // Save, then continue from the title: the room as it starts with these flags.
  if (with_continue) {
    ++e.moves;
    RestoreTo(key, wheels);
    if (ContinueShortcut(Saved(key.flags))) {
      e.continued = true;
      const Key k = Capture(after);
      // Added even when it equals the state it came from, unlike in record: Merge needs the entry
      // to remember where this save leads.
      e.found.push_back({{Move::Kind::SaveContinue, 0, 0}, k, layouts_[k.layout], after});
    }
  }
  return e;
}

// Takes over one state's expansion and so decides the numbers of new states. It must be called
// once per state in the order of their numbers, because edge_begin_ is filled by position.
void Solver::Merge(std::uint32_t id, const Expansion& e, SolverReport& report) {
  edge_begin_.push_back(static_cast<std::uint32_t>(edges_.size()));
  ends_[id] |= e.ends;
  report.moves += e.moves;
  const FlagWords saved = Saved(keys_[id].flags);
  bool memo = false;
  for (const Found& f : e.found) {
    Key k = f.key;
    // The number in f.key belongs to the process that expanded the state; the bits are interned
    // here to get this one's.
    k.layout = Intern(f.bits);
    const std::uint32_t next = AddState(k, f.wheels, id, f.move);
    // An edge from a state to itself would add nothing to the question of which states reach an
    // ending.
    if (next != id) edges_.push_back(next);
    if (f.move.kind == Move::Kind::SaveContinue) {
      continued_[saved] = next;
      memo = true;
      ++report.continues;
    }
  }
  if (auto it = continued_.find(saved); it != continued_.end()) {
    if (!memo) {  // continued from another state with the same save
      // Counted as a move just as if it had been tried from here, so the total does not depend on
      // which state did the continue.
      ++report.moves;
      if (it->second != kNone && it->second != id) edges_.push_back(it->second);
    }
  } else {
    continued_[saved] = kNone;  // the continue failed, and says why in the problems
  }
}

void Solver::SearchSerial(SolverReport& report, Clock::time_point t0) {
  auto last_note = Clock::now();
  // keys_ is both the list of states and the queue: Merge appends to it while the loop runs, and
  // the search is over when id catches up.
  for (std::uint32_t id = 0; id < keys_.size(); ++id) {
    if (keys_.size() >= opt_.max_states) {
      // States not yet expanded have no edges, so Run leaves out softlocks and clues after this.
      report.complete = false;
      return;
    }
    if (opt_.progress && Clock::now() - last_note > std::chrono::seconds(10)) {
      last_note = Clock::now();
      *opt_.progress << "  ... " << id << " states expanded, " << keys_.size() << " found, "
                     << std::chrono::duration<double>(last_note - t0).count() << " s" << std::endl;
    }
    // Passing references into keys_ is fine here: Expand does not add states, and Merge, which
    // does, takes the number.
    const Expansion e = Expand(keys_[id], wheels_[id], NeedsContinue(id));
    Merge(id, e, report);
  }
}

// ---- workers ---------------------------------------------------------------------------
// With more than one job the search forks workers that share the loaded room (copy on
// write) and expand the states of one breadth-first level in batches; this process keeps
// every state and merges the batches in order, so the states, their numbers and every
// path are the same as with one job.

namespace wire {
// Values are sent as their raw bytes. Both ends are forks of one process, so sizes and byte order
// agree.
void Put(std::string& out, const void* p, std::size_t n) { out.append(static_cast<const char*>(p), n); }
template <class T>
void Put(std::string& out, const T& v) {
  Put(out, &v, sizeof v);
}
// A 32-bit length and then the characters; Cursor::GetString reads the same form.
void PutString(std::string& out, const std::string& s) {
  Put(out, static_cast<std::uint32_t>(s.size()));
  out += s;
}
bool WriteAll(int fd, const std::string& data) {
  std::size_t done = 0;
  while (done < data.size()) {
    // A pipe may take part of the data, so the loop goes on from where the last write stopped. A
    // call broken off by a signal is tried again.
    const ssize_t n = ::write(fd, data.data() + done, data.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<std::size_t>(n);
  }
  return true;
}
bool ReadAll(int fd, void* p, std::size_t size) {
  auto* c = static_cast<char*>(p);
  std::size_t done = 0;
  while (done < size) {
    const ssize_t n = ::read(fd, c + done, size - done);
    if (n < 0 && errno == EINTR) continue;
    // 0 means that the other end is closed; in the middle of a value that is a failure like any
    // other.
    if (n <= 0) return false;
    done += static_cast<std::size_t>(n);
  }
  return true;
}
// A message: its length, then its bytes.
bool Send(int fd, const std::string& body) {
  std::string framed;
  Put(framed, static_cast<std::uint64_t>(body.size()));
  return WriteAll(fd, framed) && WriteAll(fd, body);
}
// An empty body is a valid message; false means that the pipe closed or failed.
bool Receive(int fd, std::string& body) {
  std::uint64_t size = 0;
  if (!ReadAll(fd, &size, sizeof size)) return false;
  body.resize(size);
  return size == 0 || ReadAll(fd, body.data(), size);
}
struct Cursor {
  // Refers to the message without copying it, so the string must outlive the cursor and stay
  // unchanged.
  const std::string& s;
  std::size_t at = 0;
  void Get(void* p, std::size_t n) {
    // Checked before copying, so a short message raises an error and is not read past its end.
    if (at + n > s.size()) throw std::runtime_error("a worker's message is cut short");
    std::memcpy(p, s.data() + at, n);
    at += n;
  }
  template <class T>
  T Get() {
    T v{};
    Get(&v, sizeof v);
    return v;
  }
  std::string GetString() {
    const auto n = Get<std::uint32_t>();
    std::string out(n, '\0');
    if (n) Get(out.data(), n);
    return out;
  }
  // A batch carries no count of its states; the worker reads until this is true.
  [[nodiscard]] bool done() const { return at >= s.size(); }
};
}  // namespace wire

namespace {
// The first word of a message that asks a worker for its records. Batches begin with 0.
constexpr std::uint32_t kFinish = 0xFFFFFFFFU;

// Leaves out the layout's number, which the receiver would not understand, and sends the bits
// without a count. GetState must read the same fields in the same order.
void PutState(std::string& out, const Key& k, const std::vector<std::uint64_t>& bits, const Wheels& w) {
  wire::Put(out, k.flags);
  wire::Put(out, k.rooms_x);
  wire::Put(out, k.items_x);
  wire::Put(out, w);
  wire::Put(out, bits.data(), bits.size() * sizeof(std::uint64_t));
}
// Does not set k.layout; the caller interns the bits where it needs the number.
void GetState(wire::Cursor& in, std::size_t words, Key& k, std::vector<std::uint64_t>& bits, Wheels& w) {
  k.flags = in.Get<FlagWords>();
  k.rooms_x = in.Get<float>();
  k.items_x = in.Get<float>();
  w = in.Get<Wheels>();
  bits.resize(words);
  in.Get(bits.data(), words * sizeof(std::uint64_t));
}
}  // namespace

void Solver::Work(int in, int out) {
  // All layouts have as many words as the start state's, which was interned before the fork.
  const std::size_t words = layouts_[0].size();
  std::string body;
  try {
    // Ends when the parent closes the pipe, and the worker then leaves with status 1. Status 0 is
    // for a worker that was told to finish.
    while (wire::Receive(in, body)) {
      wire::Cursor c{body};
      std::string reply;
      if (c.Get<std::uint32_t>() == kFinish) {
        wire::Put(reply, static_cast<std::uint32_t>(stages_.size()));
        for (int st : stages_) wire::Put(reply, st);
        wire::Put(reply, static_cast<std::uint32_t>(closeups_.size()));
        for (int k : closeups_) wire::Put(reply, k);
        wire::Put(reply, static_cast<std::uint32_t>(taken_.size()));
        for (const auto& [rule, bits] : taken_) {
          wire::PutString(reply, rule);
          wire::Put(reply, bits);
        }
        // The lists also hold what this process copied at the fork. That does no harm, since the
        // parent joins them as sets and drops repeated problems.
        wire::Put(reply, static_cast<std::uint32_t>(problems_.size()));
        for (const auto& p : problems_) wire::PutString(reply, p);
        wire::Send(out, reply);
        // _Exit and not exit: the child must not run the destructors and exit handlers it
        // inherited from the parent.
        std::_Exit(0);
      }
      while (!c.done()) {
        const bool with_continue = c.Get<std::uint8_t>() != 0;
        Key k;
        std::vector<std::uint64_t> bits;
        Wheels w{};
        GetState(c, words, k, bits, w);
        // Expand looks the layout up by number, so the bits sent must have one in this process
        // first.
        k.layout = Intern(bits);
        const Expansion e = Expand(k, w, with_continue);
        wire::Put(reply, e.ends);
        wire::Put(reply, e.moves);
        wire::Put(reply, static_cast<std::uint8_t>(e.continued));
        wire::Put(reply, static_cast<std::uint32_t>(e.found.size()));
        for (const Found& f : e.found) {
          wire::Put(reply, f.move);
          PutState(reply, f.key, f.bits, f.wheels);
        }
      }
      if (!wire::Send(out, reply)) break;
    }
  } catch (const std::exception&) {
  }
  std::_Exit(1);
}

void Solver::SearchParallel(SolverReport& report, Clock::time_point t0, int jobs) {
  struct Worker {
    pid_t pid = -1;
    int to = -1, from = -1;
    long batch = -1;  // the batch it works on, or -1
  };
  std::vector<Worker> workers;
  // Text still in the buffers would be copied into each child by the fork.
  std::cout.flush();
  std::cerr.flush();
  for (int j = 0; j < jobs; ++j) {
    int down[2], up[2];
    // Without a further pipe the search goes on with the workers it has.
    if (::pipe(down) != 0 || ::pipe(up) != 0) break;
    const pid_t pid = ::fork();
    if (pid == 0) {
      // The child drops its copies of the pipes to earlier workers. If it kept the write ends,
      // those workers would not see their pipe close when the parent goes.
      for (const Worker& w : workers) {
        ::close(w.to);
        ::close(w.from);
      }
      ::close(down[1]);
      ::close(up[0]);
      Work(down[0], up[1]);
    }
    ::close(down[0]);
    ::close(up[1]);
    if (pid < 0) {
      ::close(down[1]);
      ::close(up[0]);
      break;
    }
    workers.push_back({pid, down[1], up[0], -1});
  }
  // Not even one worker could be started, so this process does the search itself.
  if (workers.empty()) {
    SearchSerial(report, t0);
    return;
  }
  const std::size_t words = layouts_[0].size();
  auto last_note = Clock::now();
  bool failed = false;
  std::uint32_t level_begin = 0;
  while (level_begin < keys_.size() && report.complete && !failed) {
    // States merged from here on get numbers past level_end and form the next level.
    const auto level_end = static_cast<std::uint32_t>(keys_.size());
    // Batches small enough to keep every worker busy on a narrow level.
    const std::uint32_t kBatch =
        std::clamp<std::uint32_t>((level_end - level_begin) / (static_cast<std::uint32_t>(workers.size()) * 4), 4, 256);
    // Rounded up. With 4 workers and a level of 1000 states a batch is 1000 / 16 = 62 states,
    // which makes 17 batches, the last with 8 states.
    const long batches = (level_end - level_begin + kBatch - 1) / kBatch;
    long next_batch = 0, next_merge = 0;
    // Replies that came in before their turn, by batch number.
    std::map<long, std::string> ready;
    while (next_merge < batches && !failed) {
      for (Worker& w : workers) {
        // A worker has at most one batch at a time. The parent thus writes only to a worker that
        // waits for input, and the two cannot block each other with full pipes.
        if (w.batch >= 0 || next_batch >= batches || !report.complete) continue;
        std::string body;
        wire::Put(body, std::uint32_t{0});
        const std::uint32_t from = level_begin + static_cast<std::uint32_t>(next_batch) * kBatch;
        const std::uint32_t to = std::min(level_end, from + kBatch);
        for (std::uint32_t id = from; id < to; ++id) {
          wire::Put(body, static_cast<std::uint8_t>(NeedsContinue(id)));
          PutState(body, keys_[id], layouts_[keys_[id].layout], wheels_[id]);
        }
        w.batch = next_batch++;
        if (!wire::Send(w.to, body)) failed = true;
      }
      std::vector<pollfd> fds;
      for (const Worker& w : workers)
        if (w.batch >= 0) fds.push_back({w.from, POLLIN, 0});
      if (fds.empty()) break;  // stopped at the limit with nothing in flight
      // Waits without a time limit. After a signal no entry is marked ready and the loop just
      // comes round again.
      if (::poll(fds.data(), fds.size(), -1) < 0 && errno != EINTR) failed = true;
      for (Worker& w : workers) {
        // Idle workers are not in fds, so they are passed over here.
        const auto it = std::find_if(fds.begin(), fds.end(), [&](const pollfd& p) { return p.fd == w.from; });
        if (it == fds.end() || !(it->revents & (POLLIN | POLLHUP | POLLERR))) continue;
        std::string reply;
        if (!wire::Receive(w.from, reply)) {
          failed = true;
          continue;
        }
        ready.emplace(w.batch, std::move(reply));
        w.batch = -1;
      }
      // Merge in batch order, so the numbering is the one breadth first gives.
      for (auto it = ready.find(next_merge); it != ready.end(); it = ready.find(next_merge)) {
        wire::Cursor c{it->second};
        const std::uint32_t from = level_begin + static_cast<std::uint32_t>(next_merge) * kBatch;
        const std::uint32_t to = std::min(level_end, from + kBatch);
        for (std::uint32_t id = from; id < to; ++id) {
          Expansion e;
          e.ends = c.Get<std::uint8_t>();
          e.moves = c.Get<std::uint32_t>();
          e.continued = c.Get<std::uint8_t>() != 0;
          const auto n = c.Get<std::uint32_t>();
          e.found.resize(n);
          for (Found& f : e.found) {
            f.move = c.Get<Move>();
            GetState(c, words, f.key, f.bits, f.wheels);
          }
          Merge(id, e, report);
        }
        // Erased only now, because the cursor reads directly from this string.
        ready.erase(it);
        ++next_merge;
        // Looked at between batches, so the number of states may pass the limit by what one batch
        // finds.
        if (keys_.size() >= opt_.max_states) report.complete = false;
        if (!report.complete) break;
      }
      if (!report.complete) {
        // Let the batches in flight finish, unmerged.
        bool busy = true;
        while (busy) {
          busy = false;
          for (Worker& w : workers)
            if (w.batch >= 0) {
              std::string reply;
              // Read and thrown away. A reply left in the pipe would later be taken for the answer
              // to kFinish.
              wire::Receive(w.from, reply);
              w.batch = -1;
            }
        }
        break;
      }
      if (opt_.progress && Clock::now() - last_note > std::chrono::seconds(10)) {
        last_note = Clock::now();
        *opt_.progress << "  ... " << edge_begin_.size() << " states expanded, " << keys_.size() << " found, "
                       << std::chrono::duration<double>(last_note - t0).count() << " s" << std::endl;
      }
    }
    level_begin = level_end;
  }
  // Each worker's record of what it saw.
  for (Worker& w : workers) {
    std::string body, reply;
    wire::Put(body, kFinish);
    if (wire::Send(w.to, body) && wire::Receive(w.from, reply)) {
      wire::Cursor c{reply};
      for (auto n = c.Get<std::uint32_t>(); n > 0; --n) stages_.insert(c.Get<int>());
      for (auto n = c.Get<std::uint32_t>(); n > 0; --n) closeups_.insert(c.Get<int>());
      for (auto n = c.Get<std::uint32_t>(); n > 0; --n) {
        const std::string rule = c.GetString();
        // A branch counts as taken if any worker took it.
        taken_[rule] |= c.Get<std::uint32_t>();
      }
      for (auto n = c.Get<std::uint32_t>(); n > 0; --n) Problem(c.GetString());
    } else {
      failed = true;
    }
    ::close(w.to);
    ::close(w.from);
    // Waiting for the child lets the system release it; its status is not looked at.
    int status = 0;
    ::waitpid(w.pid, &status, 0);
  }
  if (failed) Problem("a worker of the search stopped early; its states are missing");
}

SolverReport Solver::Run() {
  SolverReport report;
  const auto t0 = Clock::now();
  std::vector<Clue> clues;
  std::string clue_path = opt_.clues_file;
  // A file named in the options comes first. Otherwise clues/<room>.yaml is used if it exists, and
  // with neither the search runs without clues.
  if (clue_path.empty()) {
    const auto by_room = std::filesystem::path(opt_.content_dir) / "clues" / (opt_.room + ".yaml");
    if (std::filesystem::exists(by_room)) clue_path = by_room.string();
  }
  if (!clue_path.empty()) {
    std::string error;
    auto loaded = LoadClues(clue_path, &error);
    if (!loaded) {
      // A clue file that cannot be loaded ends the run before the game is started.
      report.error = error;
      return report;
    }
    clues = std::move(*loaded);
  }
  if (!Start()) {
    report.error = problems_.empty() ? "the room could not be started" : problems_.front();
    report.problems = problems_;
    return report;
  }
  Wheels wheels{};
  const Key start = Capture(wheels);
  // The start state must be number 0: ContinueShortcut builds every continued room from it.
  AddState(start, wheels, kNone, {});

  if (opt_.jobs > 1)
    SearchParallel(report, t0, opt_.jobs);
  else
    SearchSerial(report, t0);
  // The closing entry, so that the last expanded state has an end to its edges like the others.
  edge_begin_.push_back(static_cast<std::uint32_t>(edges_.size()));
  report.states = keys_.size();

  // Which states can still reach an ending: backwards from those one move away from one.
  const std::size_t expanded = edge_begin_.size() - 1;
  std::vector<std::uint32_t> back_begin(keys_.size() + 1, 0), back;
  // Turns the edges round by counting. Edges 0 to 1, 0 to 2 and 1 to 2 give the counts 0, 0, 1, 2
  // and, summed up, 0, 0, 1, 3, so the states leading to state 2 are in back[1] and back[2].
  for (std::uint32_t e = 0; e < edge_begin_[expanded]; ++e) ++back_begin[edges_[e] + 1];
  for (std::size_t s = 0; s < keys_.size(); ++s) back_begin[s + 1] += back_begin[s];
  back.resize(back_begin[keys_.size()]);
  {
    // The next free place for each target, in a copy, because back_begin is still needed as it is.
    std::vector<std::uint32_t> fill(back_begin.begin(), back_begin.end() - 1);
    for (std::uint32_t s = 0; s < expanded; ++s)
      for (std::uint32_t e = edge_begin_[s]; e < edge_begin_[s + 1]; ++e) back[fill[edges_[e]]++] = s;
  }
  std::vector<bool> can_end(keys_.size(), false);
  std::deque<std::uint32_t> queue;
  for (std::uint32_t s = 0; s < keys_.size(); ++s)
    if (ends_[s]) {
      can_end[s] = true;
      queue.push_back(s);
    }
  while (!queue.empty()) {
    const std::uint32_t s = queue.front();
    queue.pop_front();
    for (std::uint32_t i = back_begin[s]; i < back_begin[s + 1]; ++i)
      if (!can_end[back[i]]) {
        can_end[back[i]] = true;
        queue.push_back(back[i]);
      }
  }
  std::vector<std::uint32_t> to_verify;
  // Needs the whole graph: in a search that was cut short, states not yet expanded would look like
  // dead ends. The same holds for the softlocks below.
  if (report.complete) CheckClues(clues, back_begin, back, report);
  if (report.complete) {
    for (std::uint32_t s = 0; s < keys_.size(); ++s) {
      if (can_end[s]) continue;
      ++report.softlock_count;
      // All softlocks are counted, but only the first few are described and verified.
      if (static_cast<int>(report.softlocks.size()) < opt_.softlocks_in_full) {
        SoftlockReport r;
        r.path = Describe(PathTo(s));
        if (auto k = StageAt(keys_[s].rooms_x)) r.stage = *k;
        for (int f = 0; f < 256; ++f)
          if ((keys_[s].flags[static_cast<std::size_t>(f / 64)] >> (f % 64)) & 1U) r.flags.push_back(f);
        report.softlocks.push_back(std::move(r));
        to_verify.push_back(s);
      }
    }
  }

  // Endings and the shortest way to each (breadth first, so the first state found is nearest).
  for (std::size_t e = 0; e < endings_.size(); ++e) {
    EndingReport er;
    er.scene = endings_[e];
    for (std::uint32_t s = 0; s < keys_.size(); ++s)
      if (ends_[s] & (1U << e)) {
        er.reached = true;
        auto path = PathTo(s);
        er.path = Describe(path);
        to_verify.push_back(s);
        // The tap that leaves: the ending control reachable in that state.
        Restore(s);
        for (const Control& c : ControlsHere(keys_[s])) {
          for (const auto& b : objects_[c.object]->button->on_click)
            if (b.type == Moves::kTypeName && b.op == "GameEnding" + endings_[e].substr(6)) {
              er.path.push_back(names_[c.object]);
              break;
            }
          // One leaving tap is enough, even if several controls lead to this ending.
          if (er.path.size() > path.size()) break;
        }
        break;
      }
    report.endings.push_back(std::move(er));
  }

  // Stages count from 1 and close-ups from 0. Both loops go upwards, as Ranges needs.
  for (int i = 1; i <= Moves::kStages; ++i)
    (stages_.count(i) ? report.stages_reached : report.stages_missing).push_back(i);
  for (int k = 0; k < Moves::kCloseups; ++k)
    (closeups_.count(k) ? report.closeups_reached : report.closeups_missing).push_back(k);

  for (const auto& table : {NavigationRules(), PickupRules(), UseRules()})
    for (const Rule& rule : table)
      for (std::uint8_t b = 0; b < rule.branches.count; ++b) {
        BranchReport br;
        br.rule = rule.name;
        br.branch = b;
        br.condition = Condition(rule.branches.branch[b].when);
        br.steps = Steps(rule.branches.branch[b].steps);
        br.success = Success(rule.branches.branch[b].steps);
        auto it = taken_.find(rule.name);
        br.taken = it != taken_.end() && ((it->second >> b) & 1U);
        for (const NeverTaken& n : kNeverTaken)
          if (br.rule == n.rule && b == n.branch) br.never = n.reason;
        for (const KeptOutOfPlay& k : kKeptOutOfPlay)
          if (br.rule == k.rule && b == k.branch) br.kept_out = k.reason;
        report.branches.push_back(std::move(br));
      }

  // The first states a continue leads to, where the shortcut is checked against the title.
  int continues = 0;
  for (std::uint32_t s = 0; s < keys_.size() && continues < 2; ++s)
    if (via_[s].kind == Move::Kind::SaveContinue && parent_[s] != kNone) {
      to_verify.push_back(s);
      ++continues;
    }
  // A spread of other states, so that restoring is checked across the search.
  const std::size_t extra = static_cast<std::size_t>(std::max(0, opt_.verify));
  for (std::size_t i = 1; i <= extra && keys_.size() > 1; ++i)
    to_verify.push_back(static_cast<std::uint32_t>(i * (keys_.size() - 1) / extra));
  // Cuts from the end, so the spread goes first, and the softlocks, endings and continues listed
  // before it are kept longest.
  if (to_verify.size() > extra + endings_.size() + 4) to_verify.resize(extra + endings_.size() + 4);
  Verify(to_verify, report);

  // Copied after Verify, which can add problems of its own.
  report.problems = problems_;
  report.seconds = std::chrono::duration<double>(Clock::now() - t0).count();
  return report;
}

std::string Join(const std::vector<std::string>& v, const char* sep) {
  std::string out;
  for (const auto& s : v) out += (out.empty() ? "" : sep) + s;
  return out;
}

// Joins runs of neighbours in an ascending list: 3, 4, 5, 9 gives "3-5, 9".
std::string Ranges(const std::vector<int>& v) {
  std::string out;
  for (std::size_t i = 0; i < v.size();) {
    std::size_t j = i;
    while (j + 1 < v.size() && v[j + 1] == v[j] + 1) ++j;
    out += (out.empty() ? "" : ", ") + std::to_string(v[i]) + (j > i ? "-" + std::to_string(v[j]) : "");
    i = j + 1;
  }
  return out;
}

}  // namespace

// Everything that should make someone look at the room; an empty list is what PrintReport calls
// OK. The expected gaps from the two tables at the top are left out.
std::vector<std::string> SolverReport::Findings() const {
  std::vector<std::string> out;
  if (!error.empty()) out.push_back("the room could not be played: " + error);
  if (!complete) out.push_back("the search stopped at its limit of states; nothing about softlocks is known");
  if (softlock_count) out.push_back(std::to_string(softlock_count) + " states from which no ending can be reached");
  for (int s : stages_missing) out.push_back("stage " + std::to_string(s) + " is never shown");
  for (int k : closeups_missing) out.push_back("close-up " + CloseupName(k) + " is never shown");
  // A branch kept out of play is a finding when it is taken, the reverse of the check that
  // follows.
  for (const auto& b : branches)
    if (b.taken && !b.kept_out.empty())
      out.push_back(b.rule + " takes its branch " + std::to_string(b.branch + 1) + " (" + b.condition +
                    "), which the room keeps out of play: " + b.kept_out);
  for (const auto& b : branches)
    if (b.success && !b.taken && b.never.empty() && b.kept_out.empty())
      out.push_back(b.rule + " never takes its branch " + std::to_string(b.branch + 1) + " (" + b.condition + ": " +
                    b.steps + ")");
  for (const auto& e : endings)
    if (!e.reached) out.push_back(e.scene + " is never reached");
  for (const auto& c : clues) {
    // A clue that cannot be seen in time is reported as that alone; whether it is also lost would
    // add nothing.
    if (!c.seen_before_step)
      out.push_back("clue \"" + c.clue.name + "\" cannot be seen before " + c.clue.step);
    else if (c.lost)
      out.push_back("clue \"" + c.clue.name + "\" for " + c.clue.step + " is lost in " + std::to_string(c.lost) +
                    " states, first after \"" + c.lost_by + "\"");
  }
  for (const auto& p : problems) out.push_back(p);
  return out;
}

SolverReport SolveRoom(const SolverOptions& options) {
  // One Solver serves one run: the tables of states are never emptied.
  Solver solver(options);
  return solver.Run();
}

void PrintReport(const SolverReport& r, std::ostream& out) {
  out << "Room solver: every state reachable from a new game, breadth first.\n"
         "  Abstractions: a lock face is one move (its wheels turned to the code by taps, then its answer;\n"
         "  a wrong code only plays a sound); a timed sequence counts as its end state; selecting an item\n"
         "  is part of the move that uses it (\"Crack(item 7)\": slot 7, then the crack), and states are kept\n"
         "  with nothing selected; the in-game windows\n"
         "  are not tapped (they change nothing a rule reads); save-then-continue is a move from every state\n"
         "  (the room opened afresh with the saved flags; on replay through the menu's save and the title).\n";
  if (!r.error.empty()) {
    out << "ERROR: " << r.error << "\n";
    // After an error the rest of the report was not filled in.
    return;
  }
  out << "Visited " << r.states << " states (" << r.moves << " moves, " << r.continues << " saves continued) in "
      << r.seconds << " s" << (r.complete ? "" : " -- stopped at the state limit") << ".\n";
  out << "Restoring checked against replay on " << r.verified << " states.\n";
  out << "Stages: " << r.stages_reached.size() << " of " << Moves::kStages << " shown";
  if (!r.stages_missing.empty()) out << "; never shown: " << Ranges(r.stages_missing);
  out << ".\n";
  out << "Close-ups: " << r.closeups_reached.size() << " of " << Moves::kCloseups << " shown";
  if (!r.closeups_missing.empty()) {
    std::vector<std::string> names;
    for (int k : r.closeups_missing) names.push_back(CloseupName(k));
    out << "; never shown: " << Join(names, ", ");
  }
  out << ".\n";
  int success = 0, taken = 0;
  for (const auto& b : r.branches)
    if (b.success) {
      ++success;
      taken += b.taken ? 1 : 0;
    }
  out << "Rule branches that change the room: " << taken << " of " << success << " taken.\n";
  std::string rule;
  for (const auto& b : r.branches) {
    // A rule's name is printed when it changes, which works because Run adds the branches of one
    // rule one after another.
    if (b.rule != rule) {
      rule = b.rule;
      out << "  " << rule << "\n";
    }
    out << "    [" << (b.taken ? "x" : " ") << "] " << b.condition << ": " << b.steps;
    if (!b.success) out << "  (sound only or nothing)";
    if (!b.never.empty()) out << "  (never in play: " << b.never << ")";
    if (!b.kept_out.empty()) out << "  (kept out of play: " << b.kept_out << ")";
    out << "\n";
  }
  for (const auto& e : r.endings) {
    out << "Ending " << e.scene << ": ";
    if (!e.reached) {
      out << "NOT REACHED\n";
      continue;
    }
    out << "shortest way " << e.path.size() << " moves: " << Join(e.path, ", ") << "\n";
  }
  if (!r.clues.empty()) out << "Clues: each can still be seen while its step is to be done.\n";
  for (const auto& c : r.clues) {
    out << "  [" << (c.lost ? " " : "x") << "] " << c.clue.name << ", for " << c.clue.step;
    if (!c.seen_before_step) out << ": NOT SEEN before the step";
    if (c.lost)
      out << ": LOST in " << c.lost << " states; way in (" << c.path.size() << " moves, lost after \"" << c.lost_by
          << "\", ending on stage " << c.stage << "): " << Join(c.path, ", ");
    out << "\n";
  }
  out << "Softlocks: " << r.softlock_count << " states from which no ending can be reached.\n";
  for (const auto& s : r.softlocks) {
    std::vector<std::string> flags;
    for (int f : s.flags) flags.push_back(std::to_string(f));
    out << "  stage " << s.stage << ", flags " << Join(flags, " ") << "\n    way in (" << s.path.size()
        << " moves): " << Join(s.path, ", ") << "\n";
  }
  const auto findings = r.Findings();
  if (findings.empty()) {
    out << "OK: no findings.\n";
  } else {
    out << "FINDINGS (" << findings.size() << "):\n";
    for (const auto& f : findings) out << "  - " << f << "\n";
  }
}

}  // namespace tobira::tools
