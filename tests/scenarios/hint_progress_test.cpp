// The Hints window as a player opens it from the menu, after playing the walkthrough's steps
// in its order and in others: a later lock before an earlier step, items taken out of turn,
// every lock open with an item still to use, the first way out before the second, the
// watering can left behind. Each state must show the nudge of the thing to do next, and its
// answer on request.
#include "flow/hint_book.h"
#include "tests/scenarios/walkthrough.h"

namespace tobira::testing {
namespace {

// A state reached by play, and the step whose nudge the window must show in it.
struct HintCase {
  const char* what;
  Script play;       // runner lines and walkthrough steps ("step NAME", "steps through NAME")
  const char* hint;  // the step's name in the book: HintXNudge is step X
};

class HintProgress : public Playthrough {
 protected:
  // The step on show, read off the window once opened from the menu; its answer is asked
  // for too, and must show in place of its control.
  std::string HintShown() {
    const HintBook* book = game->engine().FindFirst<HintBook>();
    if (book == nullptr) {
      ADD_FAILURE() << "the room has no hint book";
      return "";
    }
    for (const char* line : {"tap MenuButton", "wait 1", "tap MenuHints", "wait 1"}) Run(line);
    std::string shown;
    std::size_t step = 0;
    for (std::size_t k = 0; k < book->Nudges.size(); ++k)
      if (book->Nudges[k]->active_self()) {
        EXPECT_TRUE(shown.empty()) << "two nudges at once: " << shown << " and " << book->Nudges[k]->name();
        shown = book->Nudges[k]->name();
        step = k;
      }
    EXPECT_FALSE(shown.empty()) << "no nudge is shown";
    if (!shown.empty() && book->Answers[step]) {
      Run("tap HintAnswer");
      EXPECT_TRUE(book->Answers[step]->active_self()) << "the answer of " << shown << " did not show";
      EXPECT_FALSE(CanTap("HintAnswer")) << "the answer control stays after the answer is shown";
    }
    for (const char* line : {"tap HintClose", "wait 1", "tap MenuClose", "wait 1"}) Run(line);
    const std::string head = "Hint", tail = "Nudge";
    if (shown.size() > head.size() + tail.size())
      shown = shown.substr(head.size(), shown.size() - head.size() - tail.size());
    return shown;
  }
  // A walkthrough step's lines up to and including `last` (the step stopped half way), or
  // from `first` on (the rest of it).
  static Script Until(const std::string& step, const std::string& last) { return Part(step, "", last); }
  static Script From(const std::string& step, const std::string& first) { return Part(step, first, ""); }

 private:
  static Script Part(const std::string& step, const std::string& first, const std::string& last) {
    Script out;
    bool on = first.empty();
    for (const std::string& l : WalkthroughSteps().at(step)) {
      on = on || l == first;
      if (on) out.push_back(l);
      if (!last.empty() && l == last) return out;
    }
    if (!on || !last.empty()) ADD_FAILURE() << "step " << step << " has no line " << first << last;
    return out;
  }
};

class HintCases : public HintProgress, public ::testing::WithParamInterface<HintCase> {};

TEST_P(HintCases, TheHintIsTheNextThingToDo) {
  SCOPED_TRACE(GetParam().what);
  Play(GetParam().play);
  ASSERT_FALSE(HasFailure()) << "the play did not go through";
  EXPECT_EQ(HintShown(), GetParam().hint);
}

// Names the case in test output.
void PrintTo(const HintCase& c, std::ostream* os) { *os << c.what; }

// The way to the front door comes first; the second way out once the golden key is found.
// The jug is never poured there, so only the pendulum lies behind the lower door.
// clang-format off
const Script kToTheGoldenKeyFirst = {
    "steps through gate", "step stair door", "step lock 5", "tap Left001", "tap Left004", "tap Doorway",
    "tap TallCabinet", "tap CabinetInside", "tap LowerDoor", "tap Slot10", "tap GearLock", "expect stage 77",
    "expect no control CanBesidePendulum", "tap Pendulum", "tap Close10_2", "expect no control CanAgain",
    "tap Back078", "tap Back075", "tap Back072", "tap Back005", "tap Right003", "tap Right004", "step clock",
    "step front door"};
// clang-format on

Script Then(Script a, const Script& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

INSTANTIATE_TEST_SUITE_P(
    Orders, HintCases,
    ::testing::Values(
        HintCase{"a new game", {}, "Parcel"},
        HintCase{"the start wall cleared", {"steps through shears"}, "ParcelString"},
        HintCase{"a later lock first: the stone safe, the winch and the cupboard before anything else",
                 {"step lock 2", "step winch", "step lock 1"},
                 "Parcel"},
        HintCase{"the iron box opened before the parcel",
                 {"step parcel", "step brass key", "step drawer lens", "step shears", "step lock 2", "step winch",
                  "step lock 1", "step lock 4"},
                 "ParcelString"},
        HintCase{"items out of turn: the sill's half of the lens and the iron key before the workbench",
                 {"step parcel", "step sill"},
                 "SmallKey"},
        HintCase{"the lantern tried in the dark", {"steps through lens"}, "BedroomDoor"},
        HintCase{"the stone box open, the safe not", {"steps through lock 3"}, "Lock2"},
        HintCase{"through the gate: the way out comes before the water clock", {"steps through gate"}, "StairDoor"},
        HintCase{"every lock open, the gear still in hand", {"steps through lock 5"}, "GearLock"},
        HintCase{"every lock open, the pendulum taken", {"steps through pendulum"}, "Clock"},
        HintCase{"the golden key found along the walkthrough", {"steps through front door"}, "FrontDoor"},
        HintCase{"the golden key found with the water clock never filled", kToTheGoldenKeyFirst, "WaterClock"},
        HintCase{"the water clock filled after the golden key",
                 Then(kToTheGoldenKeyFirst, {"tap Slot1", "save and continue", "step lock 4"}), "FrontDoor"}),
    [](const ::testing::TestParamInfo<HintCase>& param) {
      return "Case" + std::to_string(param.index) + "_" + param.param.hint;
    });

// The watering can left in the tall cabinet's lower compartment: once everything else for
// the front door is done, the hint sends the player back for it, and lets go once it is taken.
TEST_F(HintProgress, TheWateringCanLeftBehindIsAskedForBeforeTheDoorstep) {
  Steps(Span("", "lock 5"));
  Play(Until("pendulum", "tap Close10_2"));  // the pendulum taken, the can not
  Play({"save and continue"});               // back at the start wall with the same flags
  EXPECT_EQ(HintShown(), "Clock");
  Steps({"clock", "front door"});
  EXPECT_EQ(HintShown(), "CanBack");
  Play({"tap Slot1", "save and continue"});  // the golden key put down: a save keeps no selection
  Play(Then(Until("pendulum", "tap LowerDoor"), From("pendulum", "tap CanAgain")));
  EXPECT_EQ(HintShown(), "FrontDoor");
}

// The jug poured on the tall cabinet's water wheel instead of the water clock: the water runs
// down into the lower compartment as the watering can. Once the way to the front door is done
// the hint sends the player for it first, then to the water clock with it, never to the
// jug that is gone.
TEST_F(HintProgress, TheJugPouredOnTheWaterWheelIsFetchedBackBeforeTheWaterClock) {
  Steps(Span("", "gate"));
  Steps({"water wheel", "stair door", "lock 5"});
  Play(Until("pendulum", "tap Close10_2"));  // the pendulum taken, the water left below
  Play({"save and continue"});
  Steps({"clock", "front door"});
  EXPECT_EQ(HintShown(), "CanBack");
  Play({"tap Slot1", "save and continue"});
  Play(Then(Until("pendulum", "tap LowerDoor"), From("pendulum", "tap CanAgain")));
  EXPECT_EQ(HintShown(), "WaterClock");
  Steps({"lock 4"});
  EXPECT_EQ(HintShown(), "FrontDoor");
}

}  // namespace
}  // namespace tobira::testing
