// The way through the game as a player taps it, on the shipped scenes: splash, title,
// new game, the room's windows and save, an ending, back to the title, continue.
#include <gtest/gtest.h>

#include "tests/flow/flow_fixture.h"

namespace tobira::testing {
namespace {

class WholeFlow : public FlowFixture {
 protected:
  void WaitFor(const std::string& scene, double max_seconds) {
    for (double t = 0; t < max_seconds && engine->scene_name() != scene; t += backend.step()) Frames(1);
    ASSERT_EQ(engine->scene_name(), scene);
  }
};

TEST_F(WholeFlow, SplashTitleRoomSaveEndingTitleContinue) {
  store.SetInt("gd000", 1);  // consent settled in an earlier run
  LoadContent("splash");
  WaitFor("title", 3);
  Frames(1);
  TapObject("NewGame");
  EXPECT_EQ(TakeSounds(), std::vector<int>{2});
  WaitFor("room1", 3);
  Seconds(3);    // fade-in and loading picture done
  Seconds(5.5);  // the opening test ad shows 8 s into the room; the player closes it
  TapObject("TestAdClose");

  TapObject("StoryClose");  // first play: the story in front of how to play
  TapObject("HowtoClose");
  Seconds(1);
  TapObject("MenuButton");
  Seconds(1);
  TapObject("MenuSave");
  EXPECT_EQ(TakeSounds(), (std::vector<int>{8, 8, 8, 0}));
  EXPECT_NE(engine->Find("SavedNotice"), nullptr);
  TapObject("MenuClose");
  Seconds(1);
  const std::set<int> saved = SetFlags();
  EXPECT_TRUE(saved.count(147) && saved.count(148));

  SetFlags({78, 83});  // progress after the save, then the way out
  Call("Moves.GameEnding1");
  WaitFor("ending1", 3);
  Seconds(6.5);  // the cover is lifted
  TapObject("TitleButton");
  WaitFor("title", 4);
  Frames(1);
  TapObject("Continue");
  EXPECT_EQ(SetFlags(), saved);
  WaitFor("room1", 3);
  Seconds(2);
  EXPECT_EQ(Pos("StoryWindow"), (host::Vec3{-7500, 0, 0})) << "seen before the save: it stays closed";
  EXPECT_TRUE(store.HasKey("flag255"));
}

}  // namespace
}  // namespace tobira::testing
