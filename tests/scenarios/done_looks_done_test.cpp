// What is done looks done: a place the player has opened is drawn open from then on, and an
// item with no further use says so in its close-up; neither shows a step earlier.
#include "tests/scenarios/walkthrough.h"

namespace tobira::testing {
namespace {

struct Done {
  const char* name;
  const char* before;  // the walkthrough up to here: not yet done
  const char* step;    // the step that does it
  const char* shown;   // what then shows
};
void PrintTo(const Done& d, std::ostream* os) { *os << d.name; }

const Done kDone[] = {
    {"BedroomDoorAjarOnceTheIronKeyTurns", "lens", "bedroom", "DoorAjar"},
    {"TallCabinetStandsOpen", "sill", "slide", "CabinetAjar"},
    {"TallCabinetNeedsNoKeyholeOnceOpen", "sill", "slide", "CabinetInside"},
    {"CabinetKeyNeededNoMore", "sill", "slide", "CabinetKeyDone"},
    {"ShelfBareOnceTheSlideIsTaken", "sill", "slide", "SlideTaken"},
    {"SlideNeededNoMoreOnceShown", "bedroom", "lock 3", "SlideDone"},
    {"LensInTheLanternWithItsCapUp", "slide", "lens", "LensFitted"},
    {"LanternStaysLitWithItsSlide", "bedroom", "lock 3", "LanternLit"},
    {"WaterWheelWateredOnItsShelf", "lock 4", "water wheel", "WheelWatered"},
    // the same places seen from their walls, and the boxes opened by their codes
    {"BedroomDoorAjarFromTheWall", "lens", "bedroom", "BedroomDoorAjar"},
    {"LensInTheLanternFromTheWall", "slide", "lens", "LanternLens"},
    {"TinOpenOnTheWall", "drawer lens", "shears", "TinOpen"},
    {"TinOpenOnTheShelf", "drawer lens", "shears", "ShelfTinOpen"},
    {"TallCabinetOpenFromTheHall", "sill", "slide", "HallCabinetOpen"},
    {"WaterWheelWateredInTheOpenCabinet", "lock 4", "water wheel", "CabinetWheelWatered"},
    {"WaterWheelWateredFromTheHall", "lock 4", "water wheel", "HallWheelWatered"},
    {"StoneBoxOpenOnTheWall", "bedroom", "lock 3", "StoneBoxOpen"},
    {"SafeOpenOnTheWall", "lock 3", "lock 2", "SafeOpen"},
    {"CupboardOpenAndEmptyOnTheWall", "winch", "lock 1", "CupboardEmpty"},
    {"GateOpenThroughTheArchway", "lock 1", "gate", "ArchwayGateOpen"},
    {"KeyGoneFromTheHook", "lock 1", "gate", "HookEmpty"},
    {"IronBoxOpenBehindThePanel", "gate", "lock 4", "IronBoxOpen"},
    {"StairDoorOpenFromTheHall", "water wheel", "stair door", "StairDoorOpen"},
    {"StrongboxOpenOnTheLanding", "stair door", "lock 5", "StrongboxOpen"},
    {"LowerDoorOpenWhenTheCanIsBack", "lock 5", "pendulum", "CabinetLowerDoorOpen"},
    {"LowerDoorOpenOnTheCabinetsFront", "lock 5", "pendulum", "CabinetFrontLowerOpen"},
    {"LowerDoorOpenFromTheHall", "lock 5", "pendulum", "HallLowerDoorOpen"},
    {"HallClockWithItsPendulum", "pendulum", "clock", "ClockPendulum"},
};

class DoneLooksDone : public Playthrough, public ::testing::WithParamInterface<Done> {};

TEST_P(DoneLooksDone, ShowsFromTheStepThatDoesIt) {
  const Done& d = GetParam();
  Play({std::string("steps through ") + d.before});
  EXPECT_FALSE(Shown(d.shown)) << d.shown << " shows before " << d.step;
  Play({std::string("step ") + d.step});
  EXPECT_TRUE(Shown(d.shown)) << d.shown << " does not show after " << d.step;
  // and it stays so through the rest of the game and a save and continue
  Play({"save and continue"});
  EXPECT_TRUE(Shown(d.shown)) << d.shown << " is gone after a continue";
}

INSTANTIATE_TEST_SUITE_P(Room, DoneLooksDone, ::testing::ValuesIn(kDone),
                         [](const auto& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace tobira::testing
