// The walkthrough of docs/walkthrough.md as runner scripts, one block a step, and a fixture
// that plays them by tapping only what is on screen (the runner refuses anything else).
// Every block starts and ends on the north wall (stage 1), where a continued game starts
// too, so blocks can be played in another order, or with a save and a continue between.
#pragma once

#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "tests/scenarios/scenario_runner.h"

namespace tobira::testing {

using Script = std::vector<std::string>;

// clang-format off
inline const std::map<std::string, Script>& WalkthroughSteps() {
  static const std::map<std::string, Script> steps = {
    // 1. The north wall: the parcel, the brass key, half a lens, the shears.
    {"parcel", {"tap Kesi1", "expect sounds 1", "tap Close2_1"}},
    {"brass key", {"tap Workbench", "tap PencilTray", "expect stage 6", "tap BrassKey", "expect stage 7",
                   "tap TurnTag", "tap TurnKeyBow", "tap Close3_3", "tap Back007", "tap Back008"}},
    {"drawer lens", {"tap Workbench", "tap Drawer", "expect stage 9", "tap HalfLens", "expect stage 10",
                     "tap CloseLens", "tap Back010", "tap Back008"}},
    {"shears", {"tap Shelf", "tap Tin", "expect stage 13", "tap TinLever", "expect stage 13", "tap Shears",
                "expect stage 14", "tap Close5_1", "tap Back014", "tap Back011"}},
    // 2. The parcel opened with the shears: the brass cabinet key.
    {"open parcel", {"tap Slot2", "tap Look", "tap Slot5", "tap ParcelString", "expect flag 82", "tap ParcelCloth",
                     "expect flag 104", "tap Close2_3"}},
    // 3. The window seat: the little box on it opens with the brass key.
    {"little box", {"tap Right001", "tap WindowSeat", "tap Slot3", "tap LittleBox", "expect stage 21",
                    "tap Back021", "tap Back019", "tap Left002"}},
    // 4. Behind the curtain: the other half of the lens, the iron key, the whetstone.
    {"sill", {"tap Right001", "tap WindowSeat", "tap Curtain", "expect stage 25", "tap OtherHalfLens",
              "expect stage 26", "tap CloseLens", "tap SillDrawer", "expect stage 35", "tap IronKey",
              "expect stage 36", "tap Close1_1", "tap Whetstone", "tap Close5_2", "tap Back036", "tap Back026",
              "tap Back019", "tap Left002"}},
    // 5. The tall cabinet in the hall: the glass slide.
    {"slide", {"tap Left001", "tap Left004", "tap Doorway", "tap TallCabinet", "tap CabinetKeyhole", "tap Slot2",
               "tap CabinetLock", "expect stage 74", "tap Slide", "expect stage 75", "tap Close6_1", "tap Back075",
               "tap Back072", "tap Back005", "tap Right003", "tap Right004"}},
    // 6. The lantern: the lens in its holder; in the dark the slide shows nothing.
    {"lens", {"tap Left001", "tap Lantern", "tap LensHolder", "tap Slot4", "tap EmptyLensHolder",
              "expect flag 106", "tap Close6_3", "tap Slot6", "sounds", "tap SlideGate", "expect stage 46",
              "expect sounds 6", "tap Back046", "tap Right004"}},
    // 7. The bedroom: the iron key in its door, the shutters opened.
    {"bedroom", {"tap Left001", "tap Left004", "tap BedroomDoor", "tap Slot1", "sounds", "tap Door",
                 "expect sounds 4", "tap Door", "expect stage 30", "tap Shutters", "expect stage 31", "tap Back031",
                 "tap Door", "expect stage 31", "tap Back031", "tap Back029", "tap Right003", "tap Right004"}},
    // 8. The lantern in moonlight: lock 3's dots, read on the music box dial; the cog.
    {"lock 3", {"tap Left001", "tap Lantern", "tap Slot6", "tap SlideGate", "expect stage 47", "expect flag 114",
                "tap Projection", "tap Back048", "tap Back047", "tap MusicBox", "tap DialWheel", "tap DialWheel",
                "tap Back052", "tap StoneBox", "expect stage 53", "dial Lock3 2 5 7 4", "tap Lock3Answer",
                "expect stage 54", "tap Cog", "expect stage 55", "tap Close8_1", "tap LanternPicture",
                "expect stage 47", "tap Back047", "tap Right004"}},
    // 9. The stone safe's crank turns the winch; the oak panel opens on lock 1's tallies.
    {"lock 2", {"tap MantelClocks", "tap Back039", "tap StoneSafe", "expect stage 49", "dial Lock2 9 5 7",
                "tap Lock2Answer", "expect stage 50", "tap Crank", "expect stage 51", "tap Close7_1",
                "tap Back051"}},
    {"winch", {"tap Right001", "tap OakPanel", "expect stage 62", "tap Back062", "tap Winch", "expect stage 59",
               "tap Slot7", "tap WinchSocket", "expect stage 60", "tap Back060", "tap OakPanel", "expect stage 63",
               "expect flag 109", "tap Back063", "tap Left002"}},
    {"lock 1", {"tap Left001", "tap Left004", "tap Cupboard", "expect stage 15", "dial Lock1 4 3 8 5",
                "tap Lock1Answer", "expect stage 16", "tap Jug", "expect stage 17", "tap Close9_1",
                "tap GateHandle", "expect stage 18", "tap Close7_2", "tap Back018", "tap Right003",
                "tap Right004"}},
    // 10. The gate: the handle and the cog in place; the silver key in the courtyard.
    {"gate", {"tap Right001", "tap Archway", "tap Slot7", "tap HandleSocket", "sounds", "tap Gate",
              "expect sounds 5", "tap Slot8", "tap CogAxle", "sounds", "tap Gate", "expect stage 65",
              "expect sounds 4", "tap KeyHook", "expect stage 64", "tap SilverKey", "expect stage 66",
              "tap Close1_2", "tap Back066", "tap Back065", "tap Back061", "tap Left002"}},
    // 11. The water clock: the jug poured in; behind its panel lock 4 (the brass key's tag) and
    // the watering can; the can poured on the tall cabinet's water wheel.
    {"lock 4", {"tap Left001", "tap WaterClock", "expect stage 42", "tap Slot9", "tap Funnel", "expect stage 43",
                "tap BehindPanel", "tap IronBox", "expect stage 68", "tap IronBoxLock", "dial Lock4 8 2 3",
                "tap Lock4Answer", "expect stage 70", "tap WateringCan", "expect stage 71", "tap Close9_2",
                "tap Back071", "tap Back044", "tap Back043", "tap Right004"}},
    {"water wheel", {"tap Left001", "tap Left004", "tap Doorway", "tap TallCabinet", "expect no control CabinetKeyhole",
                     "tap CabinetInside", "expect stage 75", "tap Slot9", "tap WaterWheel",
                     "expect stage 76", "tap Back076", "tap Back075", "tap Back072", "tap Back005", "tap Right003",
                     "tap Right004"}},
    // 12. The stair door: the silver key twice; lock 5 on the landing; the gear.
    {"stair door", {"tap Left001", "tap Left004", "tap Doorway", "tap StairDoor", "expect stage 80", "tap Slot1",
                    "tap KeyPlate", "expect stage 28", "tap InnerKeyhole", "expect stage 79", "tap GoUp",
                    "expect stage 81", "tap Back081", "tap Back005", "tap Right003", "tap Right004"}},
    {"lock 5", {"tap Left001", "tap Left004", "tap Doorway", "tap StairDoor", "expect stage 81", "tap Strongbox",
                "expect stage 82", "tap StrongboxLock", "dial Lock5 7 3 4", "tap Lock5Answer", "expect stage 84",
                "tap Gear", "expect stage 85", "tap Close10_1", "tap Back085", "tap Back081", "tap Back005",
                "tap Right003", "tap Right004"}},
    // 13. The tall cabinet's lower door: the gear sets the spring; the pendulum; the can again.
    {"pendulum", {"tap Left001", "tap Left004", "tap Doorway", "tap TallCabinet", "expect no control CabinetKeyhole",
                  "tap CabinetInside", "tap LowerDoor", "expect stage 76", "tap Slot10",
                  "tap GearLock", "expect stage 77", "tap Pendulum", "expect stage 78", "tap Close10_2",
                  "tap CanAgain", "expect stage 74", "tap Close9_2", "tap Back074", "tap Back072", "tap Back005",
                  "tap Right003", "tap Right004"}},
    // 14. The grandfather clock: the pendulum hung, the clock strikes and the automaton plays.
    {"clock", {"tap Left001", "tap Left004", "tap Doorway", "tap GrandfatherClock", "expect stage 90",
               "tap Slot10", "tap PendulumHook", "expect stage 91", "sounds", "tap ClockDoor", "expect stage 92",
               "expect sounds 29", "wait 7", "expect stage 91", "tap Back091", "tap Back005", "tap Right003",
               "tap Right004"}},
    // 15. The automaton's cord and hidden drawer: the golden key opens the front door.
    {"front door", {"tap Left001", "tap Left004", "tap Doorway", "tap Automaton", "expect stage 87", "tap Slot5",
                    "tap Cord", "expect stage 92", "tap HiddenDrawer", "expect stage 88", "tap GoldenKey",
                    "expect stage 89", "tap Close1_3", "tap Back089", "tap Back087", "tap FrontDoor",
                    "tap FrontKeyhole", "tap Slot1", "tap GoldenKeyhole", "expect stage 95"}},
    // The two ways out from the open front door.
    {"ending 1", {"sounds", "tap StepOut", "expect sounds 17", "wait 3", "expect scene ending1"}},
    {"ending 2", {"tap DoorstepBasin", "expect stage 23", "tap Slot9", "sounds", "tap Basin", "expect stage 24",
                  "expect sounds 14", "expect flag 108", "sounds", "tap StepsDown", "expect sounds 28", "wait 3",
                  "expect scene ending2"}},
  };
  return steps;
}

// The walkthrough's order, from a new game to the open front door.
inline const std::vector<std::string> kWalkthrough = {
    "parcel", "brass key", "drawer lens", "shears", "open parcel", "little box", "sill", "slide", "lens",
    "bedroom", "lock 3", "lock 2", "winch", "lock 1", "gate", "lock 4", "water wheel", "stair door", "lock 5",
    "pendulum", "clock", "front door"};
// clang-format on

class Playthrough : public Scenario {
 protected:
  void SetUp() override {
    Scenario::SetUp();
    Run("flag 147 1");  // the story and how-to-play windows were read before
    Run("flag 148 1");
    Run("load room1");
    Run("wait 8.5");         // the opening test ad shows 8 s into the room
    Run("tap TestAdClose");  // and the player closes it
  }

  // Plays the named steps in order.
  void Steps(const std::vector<std::string>& names) {
    for (const auto& n : names) {
      SCOPED_TRACE("step " + n);
      auto it = WalkthroughSteps().find(n);
      ASSERT_NE(it, WalkthroughSteps().end()) << "no step " << n;
      Play(it->second);
      if (HasFailure()) return;
    }
  }
  // The walkthrough from the first step after `from` (or from the start) up to and
  // including `to` (or to its end).
  static std::vector<std::string> Span(const std::string& from, const std::string& to = "") {
    std::vector<std::string> out;
    bool on = from.empty();
    for (const auto& s : kWalkthrough) {
      if (on) out.push_back(s);
      if (s == from) on = true;
      if (on && s == to) break;
    }
    return out;
  }

  // Runner lines, plus checks: "expect stage N", "expect sounds a b c" (the sounds since the
  // last check), "expect flag N" / "expect no flag N", "expect scene NAME", "expect no control
  // NAME", "expect remark TEXT" / "expect no remark" (the line the room says now),
  // "dial LockN a b c" (each wheel turned on to its symbol), "save and continue",
  // "step NAME" (a walkthrough step), "steps after NAME" (the rest of the walkthrough),
  // "steps through NAME" (the walkthrough from the start up to and including NAME),
  // "walkthrough" (all of it).
  void Play(const Script& script) {
    for (const std::string& l : script) {
      SCOPED_TRACE(l);
      if (l.rfind("expect stage ", 0) == 0) {
        EXPECT_EQ(Run("state")["stage"], std::stoi(l.substr(13)));
      } else if (l.rfind("expect sounds", 0) == 0) {
        nlohmann::json want = nlohmann::json::array();
        std::istringstream in(l.substr(13));
        for (int n; in >> n;) want.push_back(n);
        EXPECT_EQ(Run("sounds")["sounds"], want);
      } else if (l.rfind("expect flag ", 0) == 0) {
        EXPECT_TRUE(HasFlag(std::stoi(l.substr(12))));
      } else if (l.rfind("expect no flag ", 0) == 0) {
        EXPECT_FALSE(HasFlag(std::stoi(l.substr(15))));
      } else if (l.rfind("expect scene ", 0) == 0) {
        EXPECT_EQ(Run("state")["scene"], l.substr(13));
      } else if (l.rfind("expect no control ", 0) == 0) {
        EXPECT_FALSE(CanTap(l.substr(18)));
      } else if (l.rfind("expect remark ", 0) == 0) {
        EXPECT_EQ(Run("state")["remark"], l.substr(14));
      } else if (l == "expect no remark") {
        EXPECT_EQ(Run("state")["remark"], nullptr);
      } else if (l.rfind("dial ", 0) == 0) {
        Dial(l.substr(5));
      } else if (l.rfind("step ", 0) == 0) {
        Steps({l.substr(5)});
      } else if (l == "walkthrough") {
        Steps(kWalkthrough);
      } else if (l.rfind("steps through ", 0) == 0) {
        Steps(Span("", l.substr(14)));
      } else if (l.rfind("steps after ", 0) == 0) {
        Steps(Span(l.substr(12)));
      } else if (l == "save and continue") {
        SaveContinueAndCloseTheAd();
      } else if (l.rfind("tap CloseLens", 0) == 0) {
        // Item 4's close-up after a pickup shows one half or both, by what was taken before.
        Run(CanTap("Close4_1") ? "tap Close4_1" : "tap Close4_2");
      } else {
        Run(l);
      }
      if (HasFailure()) return;
    }
  }

  // Turns each wheel of "LockN a b c" forward to its symbol from where it stands now; the
  // wheels keep their places until the room is loaded again.
  void Dial(const std::string& line) {
    std::istringstream in(line);
    std::string lock;
    in >> lock;
    const int symbols = lock == "Lock3" ? 8 : 10;
    std::vector<int>& at = wheels_[lock];
    for (std::size_t wheel = 0; in; ++wheel) {
      int symbol = 0;
      if (!(in >> symbol)) break;
      if (at.size() <= wheel) at.resize(wheel + 1, 0);
      for (; at[wheel] != symbol; at[wheel] = (at[wheel] + 1) % symbols)
        Run("tap " + lock + "Wheel" + std::to_string(wheel + 1));
    }
  }

  // The menu's save, back to the title, and continue: the room starts again at the north
  // wall with every flag as it was saved, and the opening ad shows again.
  void SaveContinueAndCloseTheAd() {
    wheels_.clear();
    // the room's start clears the selection (flags 11 to 20), so a selected item comes back unselected
    const nlohmann::json before = Run("state");
    nlohmann::json saved = nlohmann::json::array();
    for (const auto& f : before["flags"])
      if (f < 11 || f > 20) saved.push_back(f);
    for (const char* line :
         {"tap MenuButton", "wait 1", "tap MenuSave", "tap MenuClose", "wait 1", "tap MenuButton", "wait 1",
          "tap MenuToTitle", "tap TitleYes", "wait 3", "tap Continue", "wait 3", "wait 8.5", "tap TestAdClose"})
      Run(line);
    const nlohmann::json s = Run("state");
    EXPECT_EQ(s["scene"], "room1");
    EXPECT_EQ(s["stage"], 1);
    EXPECT_EQ(s["flags"], saved);
  }

  bool HasFlag(int n) {
    const nlohmann::json state = Run("state");
    for (const auto& f : state["flags"])
      if (f == n) return true;
    return false;
  }
  bool CanTap(const std::string& name) {
    const nlohmann::json controls = Run("controls");
    for (const auto& c : controls["controls"])
      if (c["name"] == name) return true;
    return false;
  }

 private:
  std::map<std::string, std::vector<int>> wheels_;  // where each lock's wheels stand
};

}  // namespace tobira::testing
