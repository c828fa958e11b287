/*
 * Steps the title and room dialogs, the loading picture and the spinner frame by frame, at 0.25 s
 * a frame. A dialog is open when its position is (0, 0, 0) and closed when it is parked far to the
 * side, at x = 4500 or 6500, so the checks compare positions instead of visibility. Input is
 * queued first and takes effect in the next frame, while Call runs a handler directly.
 */
#include <gtest/gtest.h>

#include "tests/flow/flow_fixture.h"

namespace tobira::testing {
namespace {

class Dialogs : public FlowFixture {};

TEST_F(Dialogs, TheBackKeyOpensTheQuitDialogOnlyOnAndroid) {
  struct Case {
    const char* platform;
    host::Vec3 after_back;
  } cases[] = {
      {"Android", {0, 0, 0}}, {"Linux", {4500, 0, 0}}, {"android", {4500, 0, 0}},  // the platform name is exact
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.platform);
    backend.system().SetPlatform(c.platform);
    StartAt("title");
    engine->Queue({host::InputEvent::Kind::Back});
    Frames(1);
    EXPECT_EQ(Pos("QuitDialog"), c.after_back);
    Frames(1);
    EXPECT_EQ(Pos("QuitDialog"), c.after_back) << "only the frame of the key counts";
  }
}

TEST_F(Dialogs, TheQuitDialogReopensClosesAndQuits) {
  backend.system().SetPlatform("Android");
  StartAt("title");
  // The second key press finds the dialog open and must leave it there, so the key is no toggle.
  for (int i = 0; i < 2; ++i) {  // open even when already open
    engine->Queue({host::InputEvent::Kind::Back});
    Frames(1);
    EXPECT_EQ(Pos("QuitDialog"), (host::Vec3{0, 0, 0}));
  }
  TapObject("QuitNo");
  EXPECT_EQ(Pos("QuitDialog"), (host::Vec3{4500, 0, 0}));
  EXPECT_FALSE(backend.system().quit_requested());
  engine->Queue({host::InputEvent::Kind::Back});
  Frames(1);
  TapObject("QuitYes");
  EXPECT_TRUE(backend.system().quit_requested());
}

TEST_F(Dialogs, TheReturnToTitleDialogShowsAtOnceAndLeavesWithoutSaving) {
  Load(std::string("objects:") + kManagers);
  SetFlags({147, 148});
  StartInRoomWindows();
  Call("TitleDaiarogu.TitleBotton");
  EXPECT_EQ(Pos("TitleDialog"), (host::Vec3{0, 0, 0}));
  Call("TitleDaiarogu.PushNoBot");
  EXPECT_EQ(Pos("TitleDialog"), (host::Vec3{6500, 0, 0}));
  Call("TitleDaiarogu.TitleBotton");
  // Flag 78 changes after the dialog has opened, so leaving has something unsaved; it must stay in
  // memory and out of the store.
  SetFlags({78});
  Call("TitleDaiarogu.PushYesBot");
  // Eight frames are 2 s and still show the room; the title comes with the ninth.
  Frames(8);
  EXPECT_EQ(engine->scene_name(), "room1");
  Frames(1);
  EXPECT_EQ(engine->scene_name(), "title");
  EXPECT_TRUE(store.values().empty()) << "nothing saved on the way out";
  EXPECT_EQ(SetFlags(), (std::set<int>{78, 147, 148})) << "the flags in memory stay";
}

// The loading picture is hidden in the first frame that has counted more than Del_time.
TEST_F(Dialogs, TheLoadingPictureGoesStrictlyAfterItsTime) {
  // Worked out at 0.25 s a frame: for 3 the count after 12 frames is exactly 3, not more, so the
  // picture goes in frame 13; for 0.9 it is 0.75 after three frames and 1.0 in the fourth.
  struct Case {
    float del_time;
    int frames_shown;  // frames of 0.25 s in which it is still shown
  } cases[] = {{3, 12}, {1, 4}, {0.9F, 3}, {0, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.del_time);
    Load(std::string("objects:") + kManagers + R"(
  - name: NowLoading
    size: [1080, 1920]
    image: {picture: "standin:Loading"}
  - name: Loader
    components: [{nowload: {Del_time: )" +
         std::to_string(c.del_time) + "}}]\n");
    Frames(c.frames_shown);
    EXPECT_TRUE(c.frames_shown == 0 || engine->Find("NowLoading") != nullptr);
    Frames(1);
    EXPECT_EQ(engine->Find("NowLoading"), nullptr);
  }
}

TEST_F(Dialogs, WithoutALoadingPictureTheSceneSaysSoOnce) {
  Load(std::string("objects:") + kManagers + "  - {name: Loader, components: [nowload]}\n");
  Frames(5);
  EXPECT_TRUE(Logged("nowload: no active object named \"NowLoading\""));
  EXPECT_FALSE(Logged("empty or destroyed"));
}

TEST_F(Dialogs, TheSpinnerTurnsEightyDegreesASecondWhateverItsParentDoes) {
  Load(std::string("objects:") + kManagers + R"(
  - name: Tilted
    rot: 30
    children:
      - {name: Spinner, size: [100, 100], components: [load_icon]}
  - {name: Plain, size: [100, 100], components: [load_icon]}
)");
  Frames(4);  // one second
  EXPECT_FLOAT_EQ(Obj("Plain").rotation(), 80);
  // rotation() is relative to the parent: with Tilted at 30 the spinner itself must stand at 50 to
  // reach 80.
  EXPECT_FLOAT_EQ(Obj("Spinner").rotation() + Obj("Tilted").rotation(), 80) << "absolute, not relative";
  Frames(20);  // six seconds: 480 degrees, not wrapped
  EXPECT_FLOAT_EQ(Obj("Plain").rotation(), 480);
}

}  // namespace
}  // namespace tobira::testing
