// The room's first event from end to end, as a player plays it: walk to item 1, take it,
// close its close-up, select it, and use it on the door; flags, sounds, both strips and the
// icon checked after every step.
#include "tests/scenarios/scenario_runner.h"

namespace tobira::testing {
namespace {

using nlohmann::json;

TEST_F(Scenario, TakingItem1AndUsingItOnTheDoor) {
  // The story and how-to-play windows were read in an earlier game.
  Run("flag 147 1");
  Run("flag 148 1");
  Run("load room1");
  Run("wait 2");  // the loading cover lifts
  Run("sounds");
  EXPECT_EQ(Run("state")["stage"], 1);

  Run("tap Right001");       // the east wall
  Run("tap WindowSeat");     // 19
  Run("tap Curtain");        // Idou07kiva: the other half of the lens on the sill
  Run("tap OtherHalfLens");  // Item4get2kiva: the sill drawer shows from now on
  Run("tap Close4_1");
  Run("sounds");
  Run("tap SillDrawer");  // Idou10kiva: item 1 still lies there
  json s = Run("state");
  EXPECT_EQ(s["stage"], 35);
  EXPECT_EQ(Run("sounds")["sounds"], json::array({11}));
  EXPECT_FALSE(Shown("Item1"));

  Run("tap IronKey");  // Item1get1kiva; the icon poller runs later in the same frame
  s = Run("state");
  EXPECT_EQ(s["flags"], json::array({1, 4, 78, 85, 147, 148}));
  EXPECT_EQ(s["stage"], 36);
  EXPECT_EQ(s["closeup"], 0);  // ITEM1_1
  EXPECT_EQ(Run("sounds")["sounds"], json::array({1}));
  EXPECT_TRUE(Shown("Item1"));

  Run("tap Close1_1");  // ItemWaku.ITEM_CLOSE
  s = Run("state");
  EXPECT_EQ(s["closeup"], nullptr);
  EXPECT_EQ(Run("sounds")["sounds"], json::array({8}));

  Run("tap Back036");
  Run("tap SillDrawer");  // from now on the drawer shows the view without the item
  EXPECT_EQ(Run("state")["stage"], 36);
  EXPECT_EQ(Run("sounds")["sounds"], json::array({11}));
  Run("tap Back036");
  Run("tap Back026");
  Run("tap Back019");
  Run("tap Right002");     // the south wall
  Run("tap BedroomDoor");  // 29

  Run("tap Slot1");  // select item 1: slot 1 is silent
  s = Run("state");
  EXPECT_EQ(s["selected"], 1);
  EXPECT_TRUE(Shown("Waku1"));
  EXPECT_EQ(Run("sounds")["sounds"], json::array());

  // The bedroom door is bound to Item1use2kiva (then to its remark, for a tap that changes
  // nothing); the rule runs between frames here, so the icon's catching up on the next frame shows.
  bool door_bound = false;
  const json controls = Run("controls");
  for (const auto& c : controls["controls"])
    if (c["name"] == "Door") door_bound = c["ops"] == json::array({"Moves.Item1use2kiva", "Remark.Refused"});
  EXPECT_TRUE(door_bound);
  Run("call Moves.Item1use2kiva");
  s = Run("state");
  EXPECT_EQ(s["flags"], json::array({1, 4, 21, 78, 85, 110, 147, 148}));
  EXPECT_EQ(s["selected"], nullptr);
  EXPECT_EQ(s["stage"], 29);  // the view stays
  EXPECT_FALSE(Shown("Waku1"));
  EXPECT_TRUE(Shown("Item1"));
  EXPECT_EQ(Run("sounds")["sounds"], json::array({4}));
  Run("frames 1");
  EXPECT_FALSE(Shown("Item1"));

  // Used up: its slot ignores taps; the door is now a passage.
  Run("tap Slot1");
  EXPECT_EQ(Run("state")["selected"], nullptr);
  Run("tap Door");
  EXPECT_EQ(Run("state")["stage"], 30);
  EXPECT_EQ(Run("sounds")["sounds"], json::array({18}));
  EXPECT_EQ(Run("log")["log"], json::array());
}

}  // namespace
}  // namespace tobira::testing
