// The grandfather clock's strike shows the automaton's inside (stage 92) for a while and then
// returns to the clock. The player is only being shown that view: its hidden drawer and its
// back arrow take no taps until the strike is over, and the return never changes the view
// under an item's open close-up; it comes once the close-up is closed.
#include "tests/scenarios/walkthrough.h"

namespace tobira::testing {
namespace {

// clang-format off
// From the walkthrough up to the clock's door, with the pendulum hung.
const Script kUpToTheStrike = {
    "steps through pendulum", "tap Left001", "tap Left004", "tap Doorway", "tap GrandfatherClock",
    "tap Slot10", "tap PendulumHook", "expect stage 91", "sounds", "tap ClockDoor", "expect stage 92",
    "expect sounds 29"};

// The way on from the clock once the view is back on it, to the first ending.
const Script kOnToTheEnd = {"tap Back091", "tap Back005", "tap Right003", "tap Right004", "steps after clock",
                            "step ending 1"};
// clang-format on

struct Strike {
  const char* name;
  Script during;  // played while the strike shows stage 92
  Script after;   // played once the view is back on the clock
};
void PrintTo(const Strike& s, std::ostream* os) { *os << s.name; }

// clang-format off
const Strike kStrikes[] = {
    {"DrawerAndArrowWaitUntilTheStrikeIsOver",
     {"expect no control HiddenDrawer", "expect no control Back092", "tap 540 1100", "expect stage 92",
      "expect no flag 80"},
     {"expect no flag 80"}},
    {"ReturnWaitsForTheOpenCloseup",
     {"tap Slot5", "tap Look", "expect closeup", "wait 9", "expect stage 92", "expect closeup", "close closeup"},
     {"expect no closeup", "expect no flag 80"}},
};
// clang-format on

class ClockStrike : public Playthrough, public ::testing::WithParamInterface<Strike> {
 protected:
  static constexpr double kDeadlineSeconds = 30;  // game time; the strike takes 7

  // Runs frames until the view is back on the clock, failing if it never comes back.
  void WaitForTheReturn() {
    for (double waited = 0; waited < kDeadlineSeconds; waited += 0.25) {
      if (Run("state")["stage"] == 91) return;
      Run("wait 0.25");
    }
    FAIL() << "the strike never returned the view to the clock (stage 91)";
  }
  // "expect closeup" / "expect no closeup" (an item's close-up covers the room) and "close
  // closeup" (its close control), besides the walkthrough's lines.
  void PlayStrikeLines(const Script& script) {
    for (const std::string& l : script) {
      SCOPED_TRACE(l);
      if (l == "expect closeup") {
        EXPECT_FALSE(Run("state")["closeup"].is_null()) << "no close-up is open";
      } else if (l == "expect no closeup") {
        EXPECT_TRUE(Run("state")["closeup"].is_null()) << "a close-up is still open";
      } else if (l == "close closeup") {
        TapTheCloseControl();
      } else {
        Play({l});
      }
      if (HasFailure()) return;
    }
  }
  void TapTheCloseControl() {
    const nlohmann::json controls = Run("controls");
    for (const auto& c : controls["controls"])
      for (const auto& op : c["ops"])
        if (op == "ItemWaku.ITEM_CLOSE") {
          Run("tap " + c["name"].get<std::string>());
          return;
        }
    ADD_FAILURE() << "no close control on the open close-up";
  }
};

TEST_P(ClockStrike, ShownViewTakesNoTapAndReturnsOnlyToAnUncoveredRoom) {
  const Strike& s = GetParam();
  Play(kUpToTheStrike);
  ASSERT_FALSE(HasFailure());
  PlayStrikeLines(s.during);
  ASSERT_FALSE(HasFailure());
  WaitForTheReturn();
  ASSERT_FALSE(HasFailure());
  PlayStrikeLines(s.after);
  // and once it is over the cord and the drawer lead on as ever
  Play(kOnToTheEnd);
  EXPECT_EQ(Run("state")["scene"], "ending1");
}

INSTANTIATE_TEST_SUITE_P(Room, ClockStrike, ::testing::ValuesIn(kStrikes),
                         [](const auto& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace tobira::testing
