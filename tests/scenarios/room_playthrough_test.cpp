// The whole room played by taps alone, as a player would: every step taps a control that
// is on screen at that moment (the runner refuses any other), so the map's arrows, spots,
// slots, close-ups and locks are shown to lead to both endings.
#include <sstream>

#include "tests/scenarios/scenario_runner.h"

namespace tobira::testing {
namespace {

using nlohmann::json;

// "tap X" lines, and "expect stage N" / "expect sounds a b c" checks along the way. The steps
// follow docs/walkthrough.md; each block is one of its steps.
// clang-format off
const char* const kToTheGate[] = {
    // 1. The north wall: the parcel, the brass key, half a lens, the shears.
    "tap Kesi1", "expect sounds 1", "tap Close2_1", "tap Workbench", "tap PencilTray", "expect stage 6",
    "tap BrassKey", "expect stage 7", "tap TurnTag", "tap TurnKeyBow", "tap Close3_3", "tap Back007",
    "tap Drawer", "expect stage 9", "tap HalfLens", "tap Close4_1", "tap Back010", "tap Back008",
    "tap Shelf", "tap Tin", "expect stage 13", "tap TinLever", "tap Shears", "expect stage 14",
    "tap Close5_1", "tap Back014", "tap Back011",
    // 2. The parcel opened with the shears: the brass cabinet key.
    "tap Slot2", "tap Look", "tap Slot5", "tap ParcelString", "tap ParcelCloth", "tap Close2_3",
    // 3. The window seat: the little box under the lid, before the sill is touched.
    "tap Right001", "tap WindowSeat", "tap SeatLid", "expect stage 20", "tap Slot3", "tap LittleBox",
    "expect stage 21", "tap Back021",
    // 4. The other half of the lens, the iron key, the whetstone.
    "tap Curtain", "expect stage 25", "tap OtherHalfLens", "expect stage 26", "tap Close4_2",
    "tap SillDrawer", "expect stage 35", "tap IronKey", "expect stage 36", "tap Close1_1",
    "tap Whetstone", "tap Close5_2", "tap Back036", "tap Back026", "tap Back019",
    // 5. The tall cabinet in the hall: the glass slide.
    "tap Right002", "tap Doorway", "tap TallCabinet", "tap CabinetKeyhole", "tap Slot2", "tap CabinetLock",
    "expect stage 74", "tap Slide", "expect stage 75", "tap Close6_1", "tap Back075", "tap Back072",
    "tap Back005",
    // 6. The lantern: the lens in its holder; the slide shows nothing in the dark.
    "tap Right003", "tap Lantern", "tap LensHolder", "tap Slot4", "tap EmptyLensHolder", "tap Close6_3",
    "tap Slot6", "sounds", "tap SlideGate", "expect stage 46", "expect sounds 6", "tap Back046",
    // 7. The bedroom: the iron key in its door, the shutters opened.
    "tap Left004", "tap BedroomDoor", "tap Slot1", "sounds", "tap Door", "expect sounds 4", "tap Door",
    "expect stage 30", "tap Shutters", "expect stage 31", "tap Back031", "tap Door", "expect stage 31",
    "tap Back031", "tap Back029",
    // 8. The lantern in moonlight: lock 3's dots, read on the music box dial; the cog.
    "tap Right003", "tap Lantern", "tap Slot6", "tap SlideGate", "expect stage 47", "tap Projection",
    "tap Back048", "tap Back047", "tap MusicBox", "tap DialWheel", "tap DialWheel", "tap Back052",
    "tap StoneBox", "expect stage 53", "dial Lock3 2 5 7 4", "tap Lock3Answer", "expect stage 54",
    "tap Cog", "expect stage 55", "tap Close8_1", "tap LanternPicture", "expect stage 47", "tap Back047",
    // 9. The stone safe's crank turns the winch; the oak panel opens on lock 1's tallies.
    "tap Right004", "tap MantelClocks", "tap Back039", "tap StoneSafe", "expect stage 49",
    "dial Lock2 9 5 7", "tap Lock2Answer", "expect stage 50", "tap Crank", "expect stage 51",
    "tap Close7_1", "tap Back051", "tap Right001", "tap OakPanel", "expect stage 62", "tap Back062",
    "tap Winch", "expect stage 59", "tap Slot7", "tap WinchSocket", "expect stage 60", "tap Back060",
    "tap OakPanel", "expect stage 63", "tap Back063", "tap Right002", "tap Cupboard", "expect stage 15",
    "dial Lock1 4 3 8 5", "tap Lock1Answer", "expect stage 16", "tap Jug", "expect stage 17",
    "tap Close9_1", "tap GateHandle", "expect stage 18", "tap Close7_2", "tap Back018",
    // 10. The gate: the handle and the cog in place; the silver key in the courtyard.
    "tap Left003", "tap Archway", "tap Slot7", "tap HandleSocket", "sounds", "tap Gate", "expect sounds 5",
    "tap Slot8", "tap CogAxle", "sounds", "tap Gate", "expect stage 65", "expect sounds 4",
    "tap KeyHook", "expect stage 64", "tap SilverKey", "expect stage 66", "tap Close1_2", "tap Back066",
    "tap Back065", "tap Back061",
};
const char* const kToTheFrontDoor[] = {
    // 11. The water clock: the jug poured in; behind its panel lock 4 (the brass key's tag)
    // and the watering can; the can poured on the tall cabinet's water wheel.
    "tap Left001", "tap WaterClock", "expect stage 42", "tap Slot9", "tap Funnel",
    "expect stage 43", "tap BehindPanel", "tap IronBox", "expect stage 68", "tap IronBoxLock",
    "dial Lock4 8 2 3", "tap Lock4Answer", "expect stage 70", "tap WateringCan", "expect stage 71",
    "tap Close9_2", "tap Back071", "tap Back044", "tap Back043", "tap Left004", "tap Doorway",
    "tap TallCabinet", "tap CabinetKeyhole", "tap Slot2", "tap CabinetLock", "expect stage 75",
    "tap Slot9", "tap WaterWheel", "expect stage 76", "tap Back076", "tap Back075", "tap Back072",
    // 12. The stair door: the silver key twice; lock 5 on the landing; the gear.
    "tap StairDoor", "expect stage 80", "tap Slot1", "tap KeyPlate", "expect stage 28", "tap InnerKeyhole",
    "expect stage 79", "tap GoUp", "expect stage 81", "tap Strongbox", "expect stage 82",
    "tap StrongboxLock", "dial Lock5 7 3 4", "tap Lock5Answer", "expect stage 84", "tap Gear",
    "expect stage 85", "tap Close10_1", "tap Back085", "tap Back081",
    // 13. The tall cabinet's lower door: the gear sets the spring, the pendulum, the can again.
    "tap TallCabinet", "tap CabinetKeyhole", "tap Slot2", "tap CabinetLock", "tap LowerDoor",
    "expect stage 76", "tap Slot10", "tap GearLock", "expect stage 77", "tap Pendulum", "expect stage 78",
    "tap Close10_2", "tap CanAgain", "expect stage 74", "tap Close9_2", "tap Back074", "tap Back072",
    // 14. The grandfather clock: the pendulum hung, the clock strikes and the automaton plays.
    "tap GrandfatherClock", "expect stage 90", "tap Slot10", "tap PendulumHook", "expect stage 91",
    "sounds", "tap ClockDoor", "expect stage 92", "expect sounds 29", "wait 7", "expect stage 91",
    "tap Back091",
    // 15. The automaton's cord, its hidden drawer: the golden key opens the front door.
    "tap Automaton", "expect stage 87", "tap Slot5", "tap Cord", "expect stage 92", "tap HiddenDrawer",
    "expect stage 88", "tap GoldenKey", "expect stage 89", "tap Close1_3", "tap Back089", "tap Back087",
    "tap FrontDoor", "tap FrontKeyhole", "tap Slot1", "tap GoldenKeyhole", "expect stage 95",
};
const char* const kToTheSecondEnding[] = {
    // 16. The stone basin on the doorstep, filled from the watering can: the steps down.
    "tap DoorstepBasin", "expect stage 23", "tap Slot9", "sounds", "tap Basin", "expect stage 24",
    "expect sounds 14",
};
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
  // The menu's save, back to the title, and continue: the room starts again at the north
  // wall with every flag as it was saved, and the opening ad shows again.
  void SaveContinueAndCloseTheAd() {
    const json saved = Run("state")["flags"];
    for (const char* line :
         {"tap MenuButton", "wait 1", "tap MenuSave", "tap MenuClose", "wait 1", "tap MenuButton", "wait 1",
          "tap MenuToTitle", "tap TitleYes", "wait 3", "tap Continue", "wait 3", "wait 8.5", "tap TestAdClose"})
      Run(line);
    const json s = Run("state");
    EXPECT_EQ(s["scene"], "room1");
    EXPECT_EQ(s["stage"], 1);
    EXPECT_EQ(s["flags"], saved);
  }
  template <std::size_t N>
  void Play(const char* const (&script)[N]) {
    for (const char* line : script) {
      SCOPED_TRACE(line);
      const std::string l = line;
      if (l.rfind("expect stage ", 0) == 0) {
        EXPECT_EQ(Run("state")["stage"], std::stoi(l.substr(13)));
      } else if (l.rfind("expect sounds", 0) == 0) {
        json want = json::array();
        std::istringstream in(l.substr(13));
        for (int n; in >> n;) want.push_back(n);
        EXPECT_EQ(Run("sounds")["sounds"], want);
      } else if (l.rfind("dial ", 0) == 0) {  // "dial LockN a b c": each wheel turned to its symbol
        std::istringstream in(l.substr(5));
        std::string lock;
        in >> lock;
        int wheel = 1;
        for (int symbol; in >> symbol; ++wheel)
          for (int i = 0; i < symbol; ++i) Run("tap " + lock + "Wheel" + std::to_string(wheel));
      } else {
        Run(l);
      }
      if (HasFailure()) return;
    }
  }
};

TEST_F(Playthrough, TheWalkthroughLeadsToTheFirstEnding) {
  Play(kToTheGate);
  SaveContinueAndCloseTheAd();
  Play(kToTheFrontDoor);
  Run("sounds");
  Run("tap StepOut");
  EXPECT_EQ(Run("sounds")["sounds"], json::array({17}));
  Run("wait 3");
  EXPECT_EQ(Run("state")["scene"], "ending1");
}

TEST_F(Playthrough, TheDoorstepBasinLeadsToTheSecondEnding) {
  Play(kToTheGate);
  SaveContinueAndCloseTheAd();
  Play(kToTheFrontDoor);
  Play(kToTheSecondEnding);
  Run("sounds");
  Run("tap StepsDown");
  EXPECT_EQ(Run("sounds")["sounds"], json::array({28}));
  Run("wait 3");
  EXPECT_EQ(Run("state")["scene"], "ending2");
}

}  // namespace
}  // namespace tobira::testing
