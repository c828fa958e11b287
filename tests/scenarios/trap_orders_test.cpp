// Orders of play that could strand a player in a careless room, each played through the
// runner as a player would try it, then on to an ending: the room either refuses the
// dangerous step (the thing is not there yet, or a lock stays shut) or recovers from it.
#include "tests/scenarios/walkthrough.h"

namespace tobira::testing {
namespace {

struct TrapOrder {
  const char* name;
  Script script;
};
void PrintTo(const TrapOrder& order, std::ostream* os) { *os << order.name; }

// clang-format off
const TrapOrder kTrapOrders[] = {
    // The jug and the gate handle lie in the cupboard; had they come before the crank
    // turned the winch, the gate could never open. Lock 1 waits for the oak panel's
    // tallies, which show only once the winch has turned.
    {"CupboardStaysShutUntilTheWinchTurns",
     {"steps through lock 2",
      "tap Left001", "tap Left004", "tap Cupboard", "expect stage 15", "dial Lock1 4 3 8 5", "sounds",
      "tap Lock1Answer", "expect sounds 5", "expect stage 15", "tap Back015", "tap Right003", "tap Right004",
      "steps after lock 2", "step ending 1"}},
    // Flag 85 marks both the sill's half of the lens and the sharpened shears. The whetstone
    // lies in the sill drawer, behind that half, so the half always sets it first; taking the
    // drawer's half afterwards still makes the whole lens. The seat's lid then sticks; only
    // blankets lie under it.
    {"WhetstoneLiesBehindTheSillHalfOfTheLens",
     {"step parcel", "step brass key", "step shears", "step open parcel", "step sill", "expect flag 4",
      "expect no flag 84", "step drawer lens", "expect flag 107", "tap Right001", "tap WindowSeat", "sounds",
      "tap SeatLid", "expect sounds 9", "expect stage 19", "tap Back019", "tap Left002",
      "steps after sill", "step ending 2"}},
    // The curtain's half of the lens taken first sticks the seat's lid for good; the little box
    // with the clockmaker's note stands on the seat, so the note can still be read.
    {"NoteCanStillBeReadAfterTheSill",
     {"step sill", "tap Right001", "tap WindowSeat", "sounds", "tap SeatLid", "expect sounds 9",
      "expect stage 19", "tap Back019", "tap Left002", "step brass key", "tap Right001", "tap WindowSeat",
      "tap Slot3", "tap LittleBox", "expect stage 21", "tap Back021", "tap Back019", "tap Left002",
      "sounds", "step parcel", "step drawer lens", "step shears", "step open parcel", "steps after sill",
      "step ending 1"}},
    // Flag 89 marks both the gate handle and the watering can's return. The can comes back
    // only in the tall cabinet's lower compartment, which opens after the gear is fitted, long
    // after the gate.
    {"WateringCanComesBackOnlyBehindTheGear",
     {"steps through water wheel", "expect flag 29",
      "tap Left001", "tap Left004", "tap Doorway", "tap TallCabinet",
      "expect no control CabinetKeyhole", "tap CabinetInside", "tap LowerDoor", "expect stage 76",
      "expect no control CanAgain", "tap Back076",
      "tap Back075", "tap Back072", "tap Back005", "tap Right003", "tap Right004",
      "steps after water wheel", "step ending 2"}},
    // Flag 124 marks both the box sequence and the cut cord. The cord hangs in the automaton
    // cabinet, which stays shut until the clock has struck.
    {"AutomatonStaysShutUntilTheClockStrikes",
     {"tap Left001", "tap Left004", "tap Doorway", "tap Automaton", "expect stage 86", "expect no control Cord",
      "tap Back086", "tap Back005", "tap Right003", "tap Right004", "walkthrough", "step ending 1"}},
    // The silver key must not come before the iron key has opened the bedroom: it hangs
    // behind the gate, which also needs the cog, which needs the lantern lit from the bedroom.
    {"SilverKeyWaitsBehindTheGate",
     {"steps through lens", "step lock 2", "step winch", "step lock 1",
      "tap Right001", "tap Archway", "tap Slot7", "tap HandleSocket", "expect flag 119", "sounds", "tap Gate",
      "expect sounds 5", "expect stage 61", "tap Back061", "tap Left002",
      "step bedroom", "step lock 3",
      "tap Right001", "tap Archway", "tap Slot8", "tap CogAxle", "tap Gate", "expect stage 65", "tap KeyHook",
      "tap SilverKey", "tap Close1_2", "tap Back066", "tap Back065", "tap Back061", "tap Left002",
      "steps after gate", "step ending 1"}},
    // The silver key opens the stair door's plate first, without being used up; only then is
    // the inner keyhole there to take it. Without the key selected the plate refuses.
    {"StairDoorTakesTheSilverKeyTwiceInOrder",
     {"steps through water wheel",
      "tap Left001", "tap Left004", "tap Doorway", "tap StairDoor", "expect stage 80", "sounds",
      "tap KeyPlate", "expect sounds 16", "expect stage 80", "expect no control InnerKeyhole", "tap Back080",
      "tap Back005", "tap Right003", "tap Right004", "steps after water wheel", "step ending 2"}},
    // Item 9 has one body and three uses: the iron box behind the water clock (its second
    // form) shows only once the jug has filled the clock, and the funnel is gone after that.
    {"WaterClockHidesTheIronBoxUntilItIsFilled",
     {"tap Left001", "tap WaterClock", "expect stage 42", "expect no control BehindPanel", "tap Back042",
      "tap Right004", "step parcel", "step brass key", "step drawer lens", "step shears", "step open parcel",
      "step little box", "step sill", "step slide", "step lens", "step bedroom", "step lock 3", "step lock 2",
      "step winch", "step lock 1", "step gate", "step lock 4", "tap Left001", "tap WaterClock",
      "expect stage 43", "expect no control Funnel", "tap Back043", "tap Right004", "steps after lock 4",
      "step ending 2"}},
    // Item 7's second form (the gate handle) must never be used up at the winch: once the
    // crank has turned it, the winch shows without its socket.
    {"WinchTakesOnlyTheCrank",
     {"steps through lock 1", "tap Right001", "tap Winch", "expect stage 60", "expect no control WinchSocket",
      "tap Back060", "tap Left002", "steps after lock 1", "step ending 1"}},
    // The water wheel turns only while the cabinet's lower door is shut. Watered after the gear
    // was fitted it would show the gear lock as it was, and a pendulum fitted there could be
    // left behind for good: once the gear is in, the wheel no longer takes the can, and the
    // can that stayed in the bar is not drawn in the compartment too.
    {"WaterWheelStopsOnceTheGearIsFitted",
     {"steps through lock 4", "step stair door", "step lock 5",
      "tap Left001", "tap Left004", "tap Doorway", "tap TallCabinet",
      "expect no control CabinetKeyhole", "tap CabinetInside", "tap LowerDoor", "tap Slot10", "tap GearLock",
      "expect stage 77", "tap Back077",
      "expect stage 75", "expect no control WaterWheel", "tap LowerDoor", "expect stage 77",
      "expect no control CanBesidePendulum", "tap Pendulum", "expect stage 78", "tap Close10_2",
      "expect no control CanAgain", "tap Back078", "tap Back075", "tap Back072",
      "tap Back005", "tap Right003", "tap Right004", "steps after pendulum", "step ending 2"}},
    // The can run down from the wheel lies beside the pendulum and can be taken back first;
    // the compartment then shows neither it nor, once taken, the pendulum.
    {"CanTakenBackBesideThePendulum",
     {"steps through lock 5",
      "tap Left001", "tap Left004", "tap Doorway", "tap TallCabinet", "tap CabinetInside", "tap LowerDoor",
      "tap Slot10", "tap GearLock", "expect stage 77", "tap CanBesidePendulum", "expect stage 74",
      "expect no flag 121", "tap Close9_2", "tap Back074", "tap CabinetInside", "tap LowerDoor", "expect stage 77",
      "expect no control CanBesidePendulum", "tap Pendulum", "expect stage 78", "tap Close10_2",
      "expect no control CanAgain", "tap Back078", "tap Back075", "tap Back072", "tap Back005", "tap Right003",
      "tap Right004", "steps after pendulum", "step ending 2"}},
    // Lock 3's dots show only in the lantern's picture, which needs the bedroom's moonlight;
    // before that the stone box refuses even the right symbols.
    {"LanternPictureNeedsTheMoonlight",
     {"steps through lens", "tap Left001", "tap StoneBox", "dial Lock3 2 5 7 4", "sounds",
      "tap Lock3Answer", "expect sounds 5", "expect stage 53", "tap Back053", "tap Right004",
      "steps after lens", "step ending 1"}},
    // The tin's lever is there only while the shears lie in it; afterwards the tin shows empty.
    {"TinShowsEmptyOnceTheShearsAreTaken",
     {"step shears", "tap Shelf", "tap Tin", "expect stage 14", "expect no control TinLever", "tap Back014",
      "tap Back011", "sounds", "step parcel", "step brass key", "step drawer lens", "steps after shears", "step ending 1"}},
    // Locks forget: a continued game starts every wheel at 0 again, and an opened lock whose
    // item was left inside opens again with its code.
    {"ContinuedGameOpensALockAgain",
     {"steps through stair door",
      "tap Left001", "tap Left004", "tap Doorway", "tap StairDoor", "tap Strongbox", "tap StrongboxLock",
      "dial Lock5 7 3 4", "tap Lock5Answer", "expect stage 84", "tap Back084", "tap Back081", "tap Back005",
      "tap Right003", "tap Right004", "save and continue", "steps after stair door", "step ending 1"}},
    // Lock 4 wants the brass key's tag; a player who never took the brass key is refused even
    // with the right code, and can still take the key afterwards.
    {"IronBoxWaitsForTheBrassKey",
     {"step parcel", "step drawer lens", "step shears", "step open parcel", "step sill", "step slide", "step lens",
      "step bedroom", "step lock 3", "step lock 2", "step winch", "step lock 1", "step gate",
      "tap Left001", "tap WaterClock", "tap Slot9", "tap Funnel", "tap BehindPanel", "tap IronBox",
      "tap IronBoxLock", "dial Lock4 8 2 3", "sounds", "tap Lock4Answer", "expect sounds 5", "expect stage 69",
      "tap Back069", "tap Back068", "tap Back044", "tap Back043", "tap Right004", "step brass key",
      "tap Left001", "tap WaterClock", "tap BehindPanel", "tap IronBox", "tap IronBoxLock", "tap Lock4Answer",
      "expect stage 70", "tap WateringCan", "tap Close9_2", "tap Back071", "tap Back044", "tap Back043",
      "tap Right004", "steps after lock 4", "step ending 2"}},
    // After a continue the automaton's boxes stand in their places again, but the box
    // sequence has run: the cord and the hidden drawer still lead to the golden key.
    {"AutomatonAfterAContinue",
     {"steps through clock", "save and continue", "tap Left001", "tap Left004", "tap Doorway",
      "tap GrandfatherClock", "expect stage 91", "sounds", "tap ClockDoor", "expect sounds 16",
      "expect remark The clock has struck.", "expect stage 91",
      "tap Back091", "tap Back005", "tap Right003", "tap Right004", "steps after clock", "step ending 1"}},
    // Views of places that change are reached only through their choosers, so going back
    // shows each place as it is now.
    {"EveryPlaceShowsItsStateWhenVisitedAgain",
     {"steps through gate",
      "tap Workbench", "tap PencilTray", "expect stage 7", "tap Back007", "tap Drawer", "expect stage 10",
      "tap Back010", "tap Back008", "tap StoneSafe", "expect stage 51", "tap Back051", "tap Right001",
      "tap WindowSeat", "tap Curtain", "expect stage 26", "tap SillDrawer", "expect stage 36",
      "expect no control IronKey", "tap Back036", "tap Back026", "tap Back019", "tap Archway", "tap Gate",
      "expect stage 65", "tap KeyHook", "expect stage 66", "tap Back066", "tap Back065", "tap Back061",
      "tap Right002", "tap Cupboard", "expect stage 18", "tap Back018", "tap Right003", "tap StoneBox",
      "expect stage 55", "tap Back055", "tap Right004", "steps after gate", "step ending 1"}},
};
// clang-format on

class TrapOrders : public Playthrough, public ::testing::WithParamInterface<TrapOrder> {};

TEST_P(TrapOrders, TheRoomRefusesOrRecoversAndAnEndingIsReached) {
  Play(GetParam().script);
  EXPECT_NE(Run("state")["scene"], "room1") << "the order should end in an ending";
}

INSTANTIATE_TEST_SUITE_P(Room, TrapOrders, ::testing::ValuesIn(kTrapOrders),
                         [](const ::testing::TestParamInfo<TrapOrder>& row) { return std::string(row.param.name); });

}  // namespace
}  // namespace tobira::testing
