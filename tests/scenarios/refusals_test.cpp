// Every tap that changes nothing the player can see is answered at once: a line near the
// spot and a sound (the rule's own refusal sound where it has one, else the room's), and
// no flag changes. A tap that does something says nothing.
#include "host/system.h"
#include "tests/scenarios/walkthrough.h"

namespace tobira::testing {
namespace {

struct Refusal {
  const char* name;
  Script before;       // from a new game, up to the tap
  const char* tap;     // the tap that is refused
  const char* remark;  // the line it says
  std::vector<int> sounds;
};
void PrintTo(const Refusal& r, std::ostream* os) { *os << r.name; }

// clang-format off
const Refusal kRefusals[] = {
    {"LockedBedroomDoor", {"tap Left001", "tap Left004", "tap BedroomDoor"}, "tap Door",
     "The bedroom door is locked.", {16}},
    {"WrongItemOnTheBedroomDoor", {"step parcel", "tap Left001", "tap Left004", "tap BedroomDoor", "tap Slot2"},
     "tap Door", "The bedroom door is locked.", {16}},
    {"SlideBeforeTheLens", {"steps through slide", "tap Left001", "tap Lantern", "tap Slot6"}, "tap SlideGate",
     "The lantern has no lens yet.", {16}},
    {"SlideBeforeTheShutters", {"steps through lens", "tap Left001", "tap Lantern"}, "tap SlideGate",
     "It is too dark to see the slide.", {6}},
    {"LensAlreadyFitted", {"steps through lens", "tap Left001", "tap Lantern"}, "tap LensHolder",
     "The lens is already in place.", {16}},
    {"SeatLidStuck", {"step sill", "tap Right001", "tap WindowSeat"}, "tap SeatLid", "The lid has stuck fast.", {9}},
    {"GateWithoutItsHandle", {"tap Right001", "tap Archway"}, "tap Gate", "The gate has no handle to open it by.",
     {5}},
    {"ParcelKeyStillWrapped", {"step parcel", "tap Left001", "tap Left004", "tap Doorway", "tap TallCabinet",
                               "tap CabinetKeyhole", "tap Slot2"}, "tap CabinetLock",
     "Something inside the parcel might fit.", {16}},
    {"KeyOnTheWrongDoor", {"step sill", "tap Left001", "tap Left004", "tap Doorway", "tap StairDoor", "tap Slot1"},
     "tap KeyPlate", "This key does not fit.", {16}},
    // the plate over the stair door's keyhole tells a key that does not move it
    {"SmallBrassKeyOnTheStairDoorsPlate", {"step brass key", "tap Left001", "tap Left004", "tap Doorway",
                                           "tap StairDoor", "tap Slot3"},
     "tap KeyPlate", "This key does not slide the plate aside.", {16}},
    {"CabinetKeyOnTheStairDoorsPlate", {"step parcel", "step shears", "step open parcel", "tap Left001",
                                        "tap Left004", "tap Doorway", "tap StairDoor", "tap Slot2"},
     "tap KeyPlate", "This key does not slide the plate aside.", {16}},
    // the jug finds the wheel out of reach while the slide still lies on the shelf
    {"JugOnTheWheelBeforeTheSlide", {"step parcel", "step shears", "step open parcel", "step lock 2", "step winch",
                                     "step lock 1", "tap Left001", "tap Left004", "tap Doorway", "tap TallCabinet",
                                     "tap CabinetKeyhole", "tap Slot2", "tap CabinetLock", "expect stage 74",
                                     "tap Slot9"},
     "tap WheelBehindSlide", "Take the glass slide off the shelf first; then the wheel can be reached.", {16}},
    {"SilverKeyOnTheFrontDoor", {"steps through gate", "tap Left001", "tap Left004", "tap Doorway", "tap FrontDoor",
                                 "tap FrontKeyhole", "tap Slot1"}, "tap GoldenKeyhole", "This key does not fit.", {16}},
    {"InnerKeyholeWantsTheKeyAgain", {"steps through water wheel", "tap Left001", "tap Left004", "tap Doorway",
                                      "tap StairDoor", "tap Slot1", "tap KeyPlate", "expect stage 28", "tap Slot1"},
     "tap InnerKeyhole", "Locked. The silver key is needed again.", {16}},
    {"WateringCanOnTheFern", {"steps through lock 4", "tap Left001", "tap Fern", "tap Slot9"}, "tap PottedFern",
     "The fern does not need watering.", {16}},
    {"CupboardStillHeld", {"tap Left001", "tap Left004", "tap Cupboard", "dial Lock1 4 3 8 5"}, "tap Lock1Answer",
     "Something inside still holds the bolt fast.", {5}},
    {"WrongCodeOnTheCupboardBeforeItsClue", {"tap Left001", "tap Left004", "tap Cupboard", "dial Lock1 1 2 3 4"},
     "tap Lock1Answer", "The wheels do not give.", {5}},
    {"WrongCodeOnTheSafe", {"tap StoneSafe", "dial Lock2 1 2 3"}, "tap Lock2Answer", "The wheels do not give.", {5}},
    // a minute out on the landing's strongbox: its only clue is read to the minute
    {"AMinuteOutOnTheStrongbox", {"steps through stair door", "tap Left001", "tap Left004", "tap Doorway",
                                  "tap StairDoor", "expect stage 81", "tap Strongbox", "tap StrongboxLock",
                                  "dial Lock5 7 3 5"},
     "tap Lock5Answer", "The wheels do not give. Read the clock painted on the landing's wall to the minute.", {5}},
    {"BrassKeyOnTheWaterClockCabinet", {"step brass key", "tap Left001", "tap WaterClock", "expect stage 42",
                                        "tap Slot3"}, "tap WaterClockCabinet",
     "The cabinet door has no keyhole; the water clock keeps it shut.", {16}},
    {"ParcelSeamAfterTheString", {"step parcel", "step shears", "tap Slot2", "tap Look", "tap Slot5",
                                  "tap ParcelString", "expect flag 82"}, "tap ParcelBody",
     "The bottom seam is still sewn shut.", {16}},
    {"LittleBoxWantsTheBrassKey", {"tap Right001", "tap WindowSeat"}, "tap LittleBox",
     "The little box opens with a small brass key.", {16}},
    {"SillDrawerFromTheSeat", {"tap Right001", "tap WindowSeat"}, "tap SillDrawerFront",
     "The sill drawer opens from behind the curtain.", {16}},
    // what only looks like a puzzle says so
    {"CarvedKnobsDoNotTurn", {"tap Right001", "tap WindowSeat", "tap SeatCarving"}, "tap CarvedKnobs",
     "Carved knobs, all of one piece with the wood. None of them turns.", {16}},
    {"ValvesRustedFast", {"steps through lock 4", "tap Left001", "tap WaterClock", "expect stage 43", "tap Pipes"},
     "tap Valves", "The valves are rusted fast.", {16}},
    {"BoardToolsNotNeeded", {"tap ToolBoard"}, "tap BoardTools",
     "Each tool hangs in its place on the board; none is needed.", {16}},
    {"AutomatonWaitsForTheClock", {"tap Left001", "tap Left004", "tap Doorway", "tap Automaton", "expect stage 86"},
     "tap ShutAutomaton", "The automaton cabinet's lid is shut; it waits for the grandfather clock to strike.", {16}},
    {"OilLampHasNoPart", {"tap Left001", "tap OilLamp", "expect stage 109"}, "tap LitOilLamp",
     "The oil lamp burns steadily on its bracket; it has no part in this.", {16}},
    {"WellHoldsNothingNeeded", {"steps through gate", "tap Right001", "tap Archway", "tap Gate", "expect stage 65",
                                "tap Well", "expect stage 67"}, "tap WellShaft",
     "The well is deep and dark; nothing down there is needed.", {16}},
    {"ParcelWrappingPointsAtTheBow", {"step parcel", "step shears", "tap Slot2", "tap Look", "tap Slot5"},
     "tap ParcelWrapping", "The string holds the wrapping tight; try its bow.", {16}},
    {"LittleClocksHandsFixed", {"tap MantelClocks"}, "tap LittleClocks",
     "The little clocks' hands are fixed; they only show their hours.", {16}},
    {"DrawerOddments", {"step drawer lens", "tap Workbench", "tap Drawer", "expect stage 10"}, "tap DrawerOddments",
     "A coil spring, a screwdriver and a scrap of paper: nothing of use.", {16}},
    {"KettleHasNoPart", {"tap Left001", "tap Left004", "tap Stove", "tap Kettle"}, "tap WarmKettle",
     "The kettle is warm on the stove; it has no part in this.", {16}},
    {"WindingKeyWoundTight", {"tap Left001", "tap MusicBox"}, "tap WindingKey",
     "The winding key is wound tight; it is the dial that turns.", {16}},
    {"FixedGearBesideTheAxle", {"steps through lock 5", "tap Left001", "tap Left004", "tap Doorway",
                                "tap TallCabinet", "tap CabinetInside", "tap LowerDoor", "expect stage 76"},
     "tap GearLock", "An empty axle waits for a gear; the iron one is bolted fast.", {16}},
    {"MusicBoxCogOnTheAxle", {"steps through lock 1", "tap Left001", "tap Left004", "tap Doorway",
                              "tap TallCabinet", "tap CabinetInside", "tap LowerDoor", "expect stage 76", "tap Slot8"},
     "tap GearLock", "This cog is too small for the axle.", {16}},
    // the lower door is reached from inside the cabinet, whatever is tried on it from the front
    {"GearOnTheLowerDoorFromTheFront", {"steps through lock 5", "tap Left001", "tap Left004", "tap Doorway",
                                        "tap TallCabinet", "expect stage 72", "tap Slot10"}, "tap LowerDoorFront",
     "Reach the lower door from inside the cabinet.", {16}},
    {"MusicBoxCogOnTheLowerDoorFromTheFront", {"steps through lock 1", "tap Left001", "tap Left004", "tap Doorway",
                                               "tap TallCabinet", "expect stage 72", "tap Slot8"}, "tap LowerDoorFront",
     "Reach the lower door from inside the cabinet.", {16}},
    {"LowerDoorOfTheLockedCabinet", {"tap Left001", "tap Left004", "tap Doorway", "tap TallCabinet"},
     "tap LowerDoorFront", "Shut fast. The keyhole is higher up.", {16}},
    {"CeilingRoseIsOrnament", {"tap Left001", "tap Left004", "tap Doorway", "tap HallCeiling"}, "tap CeilingRose",
     "A carved rose for the lamp's hook; its holes are only ornament.", {16}},
    // where the moonlight goes, and what the basin wants
    {"RoundHoleShowsTheMoonlightsWay", {"steps through bedroom", "tap Left001", "tap Left004", "tap BedroomDoor",
                                        "tap Door", "expect stage 31"}, "tap LitHole",
     "Moonlight runs through the round hole to the lantern's mirror in the workshop.", {16}},
    {"NoLensFitsTheMoonbeamsHole", {"steps through sill", "step bedroom", "tap Left001", "tap Left004",
                                    "tap BedroomDoor", "tap Door", "expect stage 31", "tap Slot4"}, "tap LitHole",
     "No lens fits here: the light runs on through the hole to the workshop's lantern.", {16}},
    {"WinchTurnedAsFarAsItGoes", {"steps through winch", "tap Right001", "tap Winch", "expect stage 60"},
     "tap WinchTurned", "The crank is turned as far as it goes; the rope holds the oak panel open.", {16}},
    {"BasinWantsWater", {"steps through front door", "tap DoorstepBasin", "expect stage 23"}, "tap Basin",
     "Too heavy to lift by hand. A dry channel runs round the lid.", {16}},
};
// clang-format on

class Refusals : public Playthrough, public ::testing::WithParamInterface<Refusal> {};

TEST_P(Refusals, SaysItsLinePlaysItsSoundAndChangesNoFlag) {
  const Refusal& r = GetParam();
  Play(r.before);
  ASSERT_FALSE(HasFailure());
  const nlohmann::json before = Run("state");
  Run("sounds");
  Run(r.tap);
  const nlohmann::json after = Run("state");
  EXPECT_EQ(after["remark"], r.remark);
  EXPECT_EQ(Run("sounds")["sounds"], nlohmann::json(r.sounds));
  EXPECT_EQ(after["flags"], before["flags"]);
  EXPECT_EQ(after["stage"], before["stage"]);
  EXPECT_EQ(after["closeup"], before["closeup"]);
  // The line goes again by itself.
  for (int frame = 0; frame < 600 && !Run("state")["remark"].is_null(); ++frame) Run("frames 1");
  EXPECT_EQ(Run("state")["remark"], nullptr);
}

INSTANTIATE_TEST_SUITE_P(Room, Refusals, ::testing::ValuesIn(kRefusals),
                         [](const auto& p) { return std::string(p.param.name); });

// A tap that does something is not refused, however alike it looks: the iron key turns in
// the bedroom door (no stage changes, the door is drawn ajar at once), the right code opens.
TEST_F(Playthrough, ATapThatDoesSomethingSaysNothing) {
  Play({"step sill", "tap Left001", "tap Left004", "tap BedroomDoor", "expect stage 29", "tap Slot1", "sounds",
        "tap Door", "expect sounds 4", "expect flag 110", "expect no remark", "expect stage 29"});
  EXPECT_TRUE(Shown("DoorAjar"));
  Play({"tap Back029", "tap Right003", "tap Right004", "tap StoneSafe", "dial Lock2 9 5 7", "tap Lock2Answer",
        "expect stage 50", "expect no remark"});
}

// The line belongs to the view it was said in: moving on takes it away at once.
TEST_F(Playthrough, TheLineGoesWhenThePlayerMovesOn) {
  Play({"tap Left001", "tap Left004", "tap BedroomDoor", "tap Door", "expect remark The bedroom door is locked.",
        "tap Back029", "expect stage 3", "expect no remark"});
}

// A refused lock shakes its wheels, and they come back to where they stood.
TEST_F(Playthrough, AWrongCodeShakesTheWheelsBack) {
  Play({"tap StoneSafe", "dial Lock2 1 2 3"});
  auto x = [&](const char* name) {
    const nlohmann::json controls = Run("controls");
    for (const auto& c : controls["controls"])
      if (c["name"] == name) return c["rect"][0].get<double>();
    ADD_FAILURE() << "no control " << name;
    return 0.0;
  };
  const double at = x("Lock2Wheel1");
  Run("tap Lock2Answer");
  bool moved = false;
  for (int frame = 0; frame < 60 && !moved; ++frame) {
    moved = x("Lock2Wheel1") != at;
    Run("frames 1");
  }
  EXPECT_TRUE(moved);
  for (int frame = 0; frame < 120 && x("Lock2Wheel1") != at; ++frame) Run("frames 1");
  EXPECT_EQ(x("Lock2Wheel1"), at);
}

// The line is in the player's language.
TEST_F(Playthrough, TheLineIsInThePlayersLanguage) {
  const struct {
    host::Language language;
    const char* tag;
    const char* line;
  } cases[] = {
      {host::Language::English, "en", "The bedroom door is locked."},
      {host::Language::Japanese, "ja", "寝室の扉には鍵がかかっている。"},
      {host::Language::Korean, "ko", "침실 문은 잠겨 있다."},
      {host::Language::ChineseTraditional, "zh-Hant", "臥室的門鎖著。"},
  };
  Play({"tap Left001", "tap Left004", "tap BedroomDoor"});
  for (const auto& c : cases) {
    SCOPED_TRACE(c.tag);
    game->engine().system().SetLanguage(c.language, c.tag);
    Run("tap Door");
    EXPECT_EQ(Run("state")["remark"], c.line);
  }
}

}  // namespace
}  // namespace tobira::testing
