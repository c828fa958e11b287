// The whole room played by taps alone, as a player would: every step taps a control that
// is on screen at that moment (the runner refuses any other), so the map's arrows, spots,
// slots, close-ups and locks are shown to lead to both endings.
#include <sstream>

#include "tests/scenarios/scenario_runner.h"

namespace tobira::testing {
namespace {

using nlohmann::json;

// "tap X" lines, and "expect stage N" / "expect sounds a b c" checks along the way.
// clang-format off
const char* const kToTheInnerRoom[] = {
    // Wall 1: item 3, the first piece of item 4, item 5.
    "tap Shelf", "tap Take3", "tap Close3_1", "tap Back007", "tap Drawer", "tap Take4a", "tap Close4_1",
    "tap Back010", "tap Chest", "tap Take5", "tap Close5_1", "tap Back014",
    // Wall 2: item 2 lying there, item 9, the second piece of item 4.
    "tap Right001", "sounds", "tap Kesi1", "expect sounds 1", "tap Close2_1", "tap Cupboard", "expect stage 15",
    "tap Take9", "tap Close9_1", "tap Back017", "tap Passage", "tap Tunnel", "tap Take4b", "tap Close4_2",
    "tap Back026", "tap Back020",
    // Item 5 changes item 2 twice, on its close-ups.
    "tap Slot2", "tap Look", "tap Slot5", "tap UseItem5On2", "tap UseItem5On2Again", "tap Close2_3",
    // Wall 3: item 1 opens the door; beyond it, items 7 and 8 and lock 2.
    "tap Right002", "tap Desk", "tap Take1", "tap Close1_1", "tap Back036", "tap Slot1", "sounds", "tap Door",
    "expect sounds 4", "tap Door", "expect stage 30", "tap Steps", "expect stage 31", "tap Bench", "tap Take7",
    "tap Close7_1", "tap Back051", "tap Cabinet", "tap Take8", "tap Close8_1", "tap Back055", "tap Lock2Box",
    "dial Lock2 9 5 7", "tap Lock2Answer", "expect stage 50", "tap Back050", "tap Back048", "tap Back031",
    "tap Vase", "tap Slot9", "tap Pot", "expect stage 43", "tap Back043",
    // Wall 4: item 7 in the alcove, the corridor, item 4 on item 6's case.
    "tap Right003", "tap Alcove", "tap Slot7", "tap Crack", "expect stage 60", "tap Back060", "tap Corridor",
    "expect stage 63", "tap Back063", "tap Window", "expect stage 46", "tap Box6", "tap Slot4", "tap UseItem4On6",
    "tap Close6_3", "tap Back046",
    // Lock 1 on wall 2 (the corridor was walked), item 7 back in its second form.
    "tap Right004", "tap Right001", "tap Lock1Box", "dial Lock1 4 3 8 5", "tap Lock1Answer", "expect stage 16",
    "tap Back016", "tap Back022", "tap Cupboard", "expect stage 17", "tap Take7b", "tap Close7_2", "tap Back018",
    // The gate on wall 4: items 7 and 8 in their sockets.
    "tap Left002", "tap Left001", "tap Gate", "tap Slot7", "tap Socket7", "tap Slot8", "tap Socket8", "sounds",
    "tap GateDoor", "expect stage 65", "expect sounds 4",
    // Beyond the gate: lock 4, item 9 and item 1 in their second forms, item 6.
    "tap Lock4Box", "dial Lock4 8 2 3", "tap Lock4Answer", "expect stage 70", "tap Back070", "tap Back069",
    "tap Rack", "tap Take9b", "tap Close9_2", "tap Back071", "tap Bed", "tap Take1b", "tap Close1_2",
    "tap Back066", "tap Plinth", "tap Slot2", "tap Plate", "expect stage 74", "tap Take6", "expect stage 75",
    "tap Close6_1",
    // Item 6 on its stand (after the stage-31 steps) unlocks lock 3.
    "tap Back075", "tap Back065", "tap Back061", "tap Window", "expect stage 47", "tap Slot6", "tap Standb",
    "tap Back047", "tap Left004", "tap Door", "expect stage 31", "tap Lock3Box", "dial Lock3 2 5 7 4",
    "tap Lock3Answer", "expect stage 54", "tap Back054", "tap Back052", "tap Back031", "tap Right003", "tap Gate",
    "tap GateDoor",
    // Item 1 in its second form through the keyhole opens the arch to 81.
    "tap Arch", "expect stage 80", "tap Slot1", "tap Keyhole", "expect stage 79", "tap Back079", "sounds",
    "tap Arch", "expect stage 81", "expect sounds 27",
    // Item 10, lock 5.
    "tap Stairs", "tap Take10", "tap Close10_1", "tap Back085", "tap Lock5Box", "dial Lock5 7 3 4",
    "tap Lock5Answer", "expect stage 84",
};
// clang-format on

// clang-format off
const char* const kToTheFirstEnding[] = {
    "tap Back084", "tap Back083",
    // Item 10 at the shrine and back in its second form, then at the clock; the box.
    "tap Back081", "tap Shrine", "expect stage 76", "tap Slot10", "tap Bowl", "expect stage 77", "tap Take10b",
    "tap Close10_2", "tap Back078", "tap Arch", "tap Table", "expect stage 90", "tap Slot10", "tap Clock",
    "expect stage 91", "sounds", "tap BigBox", "expect stage 92", "expect sounds 29", "wait 7", "expect stage 91",
    // Item 1 in its third form opens the way out.
    "tap Back091", "tap Shelf2", "tap Take1c", "tap Close1_3", "tap Slot1", "tap Exit", "expect stage 95",
    "sounds", "tap Leave", "expect sounds 17",
};
// clang-format on

class Playthrough : public Scenario {
 protected:
  void SetUp() override {
    Scenario::SetUp();
    Run("flag 147 1");  // the story and how-to-play windows were read before
    Run("flag 148 1");
    Run("load room1");
    Run("wait 8.5");            // the opening test ad shows 8 s into the room
    Run("tap TestAdClose");     // and the player closes it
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

TEST_F(Playthrough, TheRoomLeadsToTheFirstEnding) {
  Play(kToTheInnerRoom);
  Play(kToTheFirstEnding);
  Run("wait 3");
  EXPECT_EQ(Run("state")["scene"], "ending1");
}

TEST_F(Playthrough, TheHatchBehindLock5LeadsToTheSecondEnding) {
  Play(kToTheInnerRoom);
  Run("sounds");
  Run("tap Hatch");
  EXPECT_EQ(Run("sounds")["sounds"], json::array({28}));
  Run("wait 3");
  EXPECT_EQ(Run("state")["scene"], "ending2");
}

}  // namespace
}  // namespace tobira::testing
