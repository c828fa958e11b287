#include <gtest/gtest.h>

#include "flow/endings.h"
#include "flow/moves_title.h"
#include "tests/flow/flow_fixture.h"

namespace tobira::testing {
namespace {

class Endings : public FlowFixture {
 protected:
  // The ending as the room leaves for it: managers kept, flags as they are in memory.
  void StartEnding(const std::string& scene, bool music_off) {
    Load(std::string("objects:") + kManagers);
    FlagManager::Instance()->flags[149] = music_off;
    Frames(1);
    LoadContent(scene);
    Frames(1);  // the ending started at t = 0.5
  }
};

TEST_F(Endings, TheMusicFollowsFlag149) {
  struct Case {
    const char* scene;
    bool music_off;
    std::vector<const char*> sources;  // the scene's music sources
  } cases[] = {
      {"ending1", false, {"EndingMusic"}},
      {"ending1", true, {"EndingMusic"}},
      {"ending2", false, {"EndingMusic", "Ambience"}},  // MoveEnd and EndSystem
      {"ending2", true, {"EndingMusic", "Ambience"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.scene) + (c.music_off ? " music off" : " music on"));
    StartEnding(c.scene, c.music_off);
    for (const char* name : c.sources) {
      const host::AudioSource& a = *Obj(name).audio;
      EXPECT_EQ(a.playing, !c.music_off) << name;
      EXPECT_EQ(backend.recording().sources[a.id].playing, !c.music_off) << name;
    }
    EXPECT_EQ(FlagManager::Instance()->flags[149], c.music_off) << "the endings only read the flag";
  }
}

TEST_F(Endings, TheCoverGoesSixSecondsAfterTheEndingStarts) {
  StartEnding("ending1", false);
  Seconds(5.75);  // t = 6.25
  EXPECT_NE(engine->Find("EndingCover"), nullptr);
  Frames(1);  // t = 6.5
  EXPECT_EQ(engine->Find("EndingCover"), nullptr);
}

TEST_F(Endings, TheLinksOpenTheSettingsPages) {
  struct Case {
    const char* op;
    const char* page;
  } cases[] = {
      {"MoveEnd.OnFollow", "https://twitter.com/kivagames"},
      {"MoveEnd.OnReview", "https://play.google.com/store/apps/details?id=jp.kivagames.tobira"},
      {"MoveEnd.GamesApp", "https://play.google.com/store/apps/developer?id=Kiva+Games"},
  };
  StartEnding("ending2", false);
  for (const auto& c : cases) {
    Call(c.op);
    EXPECT_EQ(backend.system().opened_urls().back(), c.page) << c.op;
  }
}

TEST_F(Endings, BackToTheTitleAfterAThreeSecondFadeAlsoWhenTappedTwice) {
  StartEnding("ending1", false);
  Call("MoveEnd.OnTitle");
  Call("MoveEnd.OnTitle");  // two transitions side by side, both to the title
  Frames(12);
  EXPECT_EQ(engine->scene_name(), "ending1");
  Frames(1);
  EXPECT_EQ(engine->scene_name(), "title");
  Frames(14);
  EXPECT_EQ(engine->scene_name(), "title");
  EXPECT_NE(engine->FindFirst<MovesTitle>(), nullptr);
}

// The indicator blinks only while offline. Its clock stands still while online, so going
// offline after a long time online changes the picture every frame until the clock has
// caught up, one interval a frame, and then once a second.
TEST_F(Endings, TheOfflineIndicatorCatchesUpThenBlinksOnceASecond) {
  Load(std::string("objects:") + kManagers + R"(
  - name: on1
    size: [90, 90]
    image: {picture: "standin:on"}
  - name: Indicator
    components: [NowNetwork]
)");
  Frames(1);   // scene start at t = 0.25
  Seconds(5);  // online until t = 5.25: no blinking
  EXPECT_TRUE(Obj("on1").image->enabled);
  auto record = [&](int frames) {
    std::string pattern;
    for (int i = 0; i < frames; ++i) {
      const bool before = Obj("on1").image->enabled;
      Frames(1);
      pattern += Obj("on1").image->enabled != before ? 'T' : '.';
    }
    return pattern;
  };
  FlagManager::Instance()->flags[0] = true;  // offline
  EXPECT_EQ(record(16), "TTTTTTT.T...T...");
  FlagManager::Instance()->flags[0] = false;  // back online: the picture stays as it is
  EXPECT_EQ(record(8), "........");
}

// No indicator at the moment of a step: nothing happens and the step waits, so an
// indicator that turns up later catches up from the same clock.
TEST_F(Endings, WithoutAnIndicatorTheBlinkStepWaits) {
  Load(std::string("objects:") + kManagers + "  - {name: Indicator, components: [NowNetwork]}\n");
  Frames(1);  // nextTime = 0.25
  FlagManager::Instance()->flags[0] = true;
  Seconds(2);  // t = 2.25: steps due, but nothing to blink
  EXPECT_FALSE(Logged("empty or destroyed"));
  host::SceneObject* on1 = engine->CreateObject("on1");
  on1->image.emplace();
  int toggles = 0;
  for (int i = 0; i < 4; ++i) {
    const bool before = on1->image->enabled;
    Frames(1);
    toggles += on1->image->enabled != before ? 1 : 0;
  }
  EXPECT_EQ(toggles, 3) << "t = 2.5, 2.75, 3.0 pass nextTime 0.25, 1.25, 2.25; 3.25 waits";
}

TEST_F(Endings, TheNoticeAndFlagZeroFollowTheConnection) {
  StartEnding("ending1", false);
  EXPECT_EQ(engine->Find("NetworkNotice"), nullptr);
  backend.system().SetOnline(false);
  Frames(1);
  EXPECT_NE(engine->Find("NetworkNotice"), nullptr);
  EXPECT_TRUE(FlagManager::Instance()->flags[0]);
  backend.system().SetOnline(true);
  Frames(1);
  EXPECT_EQ(engine->Find("NetworkNotice"), nullptr);
  EXPECT_FALSE(FlagManager::Instance()->flags[0]);
}

}  // namespace
}  // namespace tobira::testing
