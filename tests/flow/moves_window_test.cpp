/*
 * Checks the windows laid over the room: how to play, story, menu, links and hints, with the save
 * notices and link controls. A window is open when it stands at the origin and closed when it is
 * parked at its own place off to the side, so the tests tell its state from its position. Flags
 * 147 and 148 record that the story and how to play were seen. They live in the kept FlagManager,
 * so a test that needs them set loads the managers first, sets the flags, and only then loads the
 * windows, which read them at scene start.
 */
#include <gtest/gtest.h>

#include "flow/moves_window.h"
#include "tests/flow/flow_fixture.h"

namespace tobira::testing {
namespace {

class RoomWindows : public FlowFixture {};

constexpr host::Vec3 kOpen{0, 0, 0};

// Every window's position in the scene file is its closed position.
struct WindowCase {
  const char* open_op;  // nullptr: opened only at scene start
  const char* close_op;
  const char* object;
  host::Vec3 closed;
  bool slides_shut;  // false: closes at once
  int seen_flag;     // -1: none
};
// The story is the odd one out: no operation opens it, and it closes without a slide. The other
// four slide both ways.
constexpr WindowCase kWindows[] = {
    {"MovesWindow.OpenHowtoplay", "MovesWindow.CloseHowtoplay", "HowtoWindow", {-3000, 0, 0}, true, 148},
    {nullptr, "MovesWindow.CloseStory", "StoryWindow", {-7500, 0, 0}, false, 147},
    {"MovesWindow.MenuOpen", "MovesWindow.MenuClose", "MenuWindow", {3000, 0, 0}, true, -1},
    {"MovesWindow.SNSOpen", "MovesWindow.SNSClose", "SNSWindow", {-6500, 0, 0}, true, -1},
    {"MovesWindow.HintOpen", "MovesWindow.HintClose", "HintWindow", {-9000, 0, 0}, true, -1},
};

// Each flag holds back its own window and not the other, so all four combinations are tried.
TEST_F(RoomWindows, FirstPlayOpensStoryAndHowtoAtOnceAndSilently) {
  struct Case {
    std::set<int> flags;
    bool story_open, howto_open;
  } cases[] = {
      {{}, true, true},
      {{147}, false, true},
      {{148}, true, false},
      {{147, 148}, false, false},
  };
  for (const auto& c : cases) {
    Load(std::string("objects:") + kManagers, "managers");
    FlagManager::Instance()->ResetFlags();  // the kept managers carry the last case's flags
    for (int f : c.flags) FlagManager::Instance()->flags[static_cast<std::size_t>(f)] = true;
    StartInRoomWindows();
    SCOPED_TRACE(c.flags.size());
    // Only one frame has run since the load, a quarter of a second. A slide takes 0.8 s, so
    // standing exactly at the origin now means the window was placed there at once.
    EXPECT_EQ(Pos("StoryWindow"), (c.story_open ? kOpen : host::Vec3{-7500, 0, 0}));
    EXPECT_EQ(Pos("HowtoWindow"), (c.howto_open ? kOpen : host::Vec3{-3000, 0, 0}));
    EXPECT_EQ(Pos("MenuWindow"), (host::Vec3{3000, 0, 0}));
    EXPECT_TRUE(TakeSounds().empty());
    EXPECT_EQ(engine->Find("SavedNotice"), nullptr);
    EXPECT_EQ(engine->Find("NetworkNotice"), nullptr);
  }
}

// A window's place in the scene file is where its close operation parks it, so a window
// that scene start leaves alone starts closed.
TEST_F(RoomWindows, EveryWindowStartsAtItsClosedPosition) {
  Load(std::string("objects:") + kManagers, "managers");
  // SetFlags works on the FlagManager instance, so the managers must be loaded before this. With
  // both flags set, scene start opens nothing.
  SetFlags({147, 148});
  StartInRoomWindows();
  for (const auto& w : kWindows) EXPECT_EQ(Pos(w.object), w.closed) << w.object;
  EXPECT_EQ(Pos("BgmWindow"), (host::Vec3{-4500, 0, 0}));
  EXPECT_EQ(Pos("TitleDialog"), (host::Vec3{6500, 0, 0}));
  EXPECT_EQ(Pos("QuitDialog"), (host::Vec3{4500, 0, 0}));
}

TEST_F(RoomWindows, EachWindowOpensAndClosesWithSoundEightOverPointEightSeconds) {
  Load(std::string("objects:") + kManagers, "managers");
  SetFlags({148});  // how to play seen: it starts closed; the story starts open
  StartInRoomWindows();
  for (const auto& w : kWindows) {
    SCOPED_TRACE(w.object);
    if (w.open_op) {
      Call(w.open_op);
      EXPECT_EQ(TakeSounds(), std::vector<int>{8});
      Frames(3);  // 0.75 s: still on its way
      EXPECT_NE(Pos(w.object), kOpen);
      // The fourth frame reaches 1.0 s, past the 0.8 s of the slide, and the window must stop
      // exactly at its target rather than run beyond it.
      Frames(1);
      EXPECT_EQ(Pos(w.object), kOpen);
    } else {
      EXPECT_EQ(Pos(w.object), kOpen) << "opened at scene start";
    }
    Call(w.close_op);
    EXPECT_EQ(TakeSounds(), std::vector<int>{8});
    // Looked at before any further frame, so the close operation itself must set the flag, not the
    // end of the slide. The story's flag 147 was clear until now.
    if (w.seen_flag >= 0) {
      EXPECT_TRUE(FlagManager::Instance()->flags[static_cast<std::size_t>(w.seen_flag)]);
    }
    // For the story no frame is run, so the check below demands the closed position straight after
    // the call.
    if (w.slides_shut) {
      Frames(3);
      EXPECT_NE(Pos(w.object), w.closed);
      Frames(1);
    }
    EXPECT_EQ(Pos(w.object), w.closed);
  }
}

// The operation is not a toggle: a second call that closed the menu would leave it at x = 3000.
// The sounds are taken once at the end, so both clicks are in the list.
TEST_F(RoomWindows, OpeningAnOpenWindowPlaysTheClickAndStaysOpen) {
  StartInRoomWindows();
  Call("MovesWindow.MenuOpen");
  Frames(4);
  Call("MovesWindow.MenuOpen");
  Frames(4);
  EXPECT_EQ(Pos("MenuWindow"), kOpen);
  EXPECT_EQ(TakeSounds(), (std::vector<int>{8, 8}));
}

TEST_F(RoomWindows, SaveShowsTheNoticeUntilTheMenuCloses) {
  StartInRoomWindows();
  SetFlags({1, 78, 147});
  Call("MovesWindow.MenuOpen");
  Frames(4);
  // Drops the click of the opening menu, so that only the sounds of the saves are compared below.
  TakeSounds();
  Call("MovesWindow.Save");
  Call("MovesWindow.Save");  // twice: the same values, the sound twice, the notice stays
  EXPECT_EQ(TakeSounds(), (std::vector<int>{0, 0}));
  Frames(1);
  EXPECT_NE(engine->Find("SavedNotice"), nullptr);
  EXPECT_EQ(store.values().size(), 256U);
  // The default of -1 tells a missing key from a stored 0: flag 79 is clear and must still be
  // written, as 0.
  EXPECT_EQ(store.GetInt("flag078", -1), 1);
  EXPECT_EQ(store.GetInt("flag079", -1), 0);
  EXPECT_EQ(store.GetInt("flag147", -1), 1);
  Call("MovesWindow.MenuClose");
  Frames(1);
  EXPECT_EQ(engine->Find("SavedNotice"), nullptr);
  Call("MovesWindow.Save");
  Frames(1);
  EXPECT_NE(engine->Find("SavedNotice"), nullptr) << "the next save shows it again";
}

// A save that does not land says so in the player's language, silently and in the saved
// notice's place; a later save that lands brings the saved notice and its sound back.
TEST_F(RoomWindows, ASaveThatDoesNotLandSaysWhyInThePlayersLanguage) {
  struct Case {
    host::Language language;
    const char* tag;
  } cases[] = {
      {host::Language::English, "en"},
      {host::Language::Japanese, "ja"},
      {host::Language::Korean, "ko"},
      {host::Language::ChineseTraditional, "zh-Hant"},
  };
  std::set<std::string> lines;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.tag);
    // The store is replaced in place, so the engine goes on using the same object, which now fails
    // to commit.
    store = host::MemoryStore("there is no data folder");  // every commit stays in this run
    engine->system().SetLanguage(c.language, c.tag);
    StartInRoomWindows();
    SetFlags({78});
    Call("MovesWindow.MenuOpen");
    Frames(4);
    TakeSounds();
    Call("MovesWindow.Save");
    EXPECT_TRUE(TakeSounds().empty()) << "no saved chime";
    EXPECT_EQ(engine->Find("SavedNotice"), nullptr);
    const host::SceneObject* why = engine->Find("NotKept");
    ASSERT_NE(why, nullptr) << "the could-not-save notice shows its reason";
    EXPECT_EQ(engine->Find("Refused"), nullptr) << "and only that one";
    // The texts are gathered in a set, so a language that fell back to another's words would leave
    // fewer than four at the end.
    lines.insert(why->text->text);
    EXPECT_EQ(store.GetInt("flag078"), 1) << "the writes are kept";

    Call("MovesWindow.MenuClose");
    Frames(1);
    EXPECT_EQ(engine->Find("SaveFailedNotice"), nullptr) << "closing the menu hides it";
    // This store is also empty, so the save that follows starts from nothing.
    store = host::MemoryStore();  // the store works again
    Call("MovesWindow.MenuOpen");
    Frames(4);
    TakeSounds();
    Call("MovesWindow.Save");
    EXPECT_EQ(TakeSounds(), std::vector<int>{0});
    EXPECT_NE(engine->Find("SavedNotice"), nullptr);
    EXPECT_EQ(engine->Find("SaveFailedNotice"), nullptr);
  }
  EXPECT_EQ(lines.size(), std::size(cases)) << "each language has its own words";
}

TEST_F(RoomWindows, TheLinkWindowOpensTheSettingsPages) {
  struct Case {
    const char* op;
    const char* page;
  } cases[] = {
      {"MovesWindow.OnBBSgoto", "https://bbs.kivagames.jp/threads/tobira-escape"},
      {"MovesWindow.OnYouTube", "https://www.youtube.com/watch?v=T0b1raKiva4"},
      {"MovesWindow.FollowTwitter", "https://twitter.com/kivagames"},
      {"MovesWindow.FollowFacebook", "https://www.facebook.com/kivagames"},
      {"MovesWindow.GamesApp", "https://play.google.com/store/apps/developer?id=Kiva+Games"},
  };
  StartInRoomWindows();
  // Neighbouring cases have different pages, so a control that opened nothing would leave the
  // previous address last and fail.
  for (const auto& c : cases) {
    Call(c.op);
    EXPECT_EQ(backend.system().opened_urls().back(), c.page) << c.op;
  }
  EXPECT_TRUE(TakeSounds().empty());
}

TEST_F(RoomWindows, TheMenuButtonAndTheWindowsAnswerTaps) {
  FlagManager* fm = nullptr;
  Load(std::string("objects:") + kManagers, "managers");
  fm = FlagManager::Instance();
  // Both windows count as seen and stay closed, so neither lies open over the menu button when it
  // is tapped.
  fm->flags[147] = fm->flags[148] = true;
  StartInRoomWindows();
  Seconds(1.75);  // the loading picture is gone
  TapObject("MenuButton");
  // Lets the slide finish, so that the save button is in its final place for the tap.
  Frames(4);
  TapObject("MenuSave");
  EXPECT_EQ(TakeSounds(), (std::vector<int>{8, 0}));
  EXPECT_EQ(store.values().size(), 256U);
  TapObject("MenuClose");
  Frames(4);
  EXPECT_EQ(Pos("MenuWindow"), (host::Vec3{3000, 0, 0}));
}

}  // namespace
}  // namespace tobira::testing
