#include <gtest/gtest.h>

#include "flow/moves_title.h"
#include "flow/saved_progress.h"
#include "state/flag_manager.h"
#include "tests/flow/flow_fixture.h"

namespace tobira::testing {
namespace {

class TitleFlow : public FlowFixture {};

TEST_F(TitleFlow, KeysHaveTheirPrefixAndThreeDigits) {
  EXPECT_EQ(FlagKey(0), "flag000");
  EXPECT_EQ(FlagKey(78), "flag078");
  EXPECT_EQ(FlagKey(255), "flag255");
  EXPECT_EQ(ConsentKey(0), "gd000");
  EXPECT_EQ(ConsentKey(1), "gd001");
}

// The splash reads the stored consent flags at scene start and leaves exactly 2 seconds
// later: for the title once consent is settled, else for the consent scene.
TEST_F(TitleFlow, TheSplashChoosesByConsentFlagZeroAfterTwoSeconds) {
  struct Case {
    std::optional<int> gd000, gd001;
    const char* next;
    bool consent1;
  } cases[] = {
      {std::nullopt, std::nullopt, "gdpr", false},  // first start: nothing stored
      {0, 1, "gdpr", true},
      {1, 0, "title", false},
      {7, 7, "title", true},  // any non-zero value reads as set
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.next);
    store = host::MemoryStore();
    if (c.gd000) store.SetInt("gd000", *c.gd000);
    if (c.gd001) store.SetInt("gd001", *c.gd001);
    GdManager* gd = nullptr;
    LoadContent("splash");
    Frames(1);  // scene start at t = 0.25: Go1 comes due at 2.25
    gd = GdManager::Instance();
    ASSERT_NE(gd, nullptr);
    EXPECT_EQ(gd->flags[1], c.consent1);
    Frames(7);  // t = 2.0
    EXPECT_EQ(engine->scene_name(), "splash");
    Frames(1);  // t = 2.25: Go1 asks for a cut
    EXPECT_EQ(engine->scene_name(), "splash");
    Frames(1);  // the cut loads in the next frame
    EXPECT_EQ(engine->scene_name(), c.next);
    Load("objects: []", "empty");  // the next case starts from a fresh splash
  }
}

// New game and continue: flags cleared (then, for continue, read from the save), sound 2,
// the title's controller gone at the end of the frame; the room loads 2 seconds later.
TEST_F(TitleFlow, NewGameAndContinueClearThenLoadAndLeaveTheStoreAlone) {
  struct Case {
    const char* op;
    std::map<std::string, int> stored;
    std::set<int> expected;
  } cases[] = {
      {"MovesTitle.NewScene", {{"flag078", 1}, {"flag149", 1}}, {}},
      {"MovesTitle.LoadScene",
       {{"flag000", 1}, {"flag078", 1}, {"flag255", 1}, {"flag003", 7}, {"flag004", 0}},
       {0, 3, 78, 255}},
      {"MovesTitle.LoadScene", {}, {}},  // continue on an empty store: exactly a new game
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.op) + " with " + std::to_string(c.stored.size()) + " keys");
    store = host::MemoryStore();
    for (const auto& [k, v] : c.stored) store.SetInt(k, v);
    StartAt("title");
    SetFlags({5, 11, 147, 148, 149});  // a game in memory, unsaved
    Call(c.op);
    EXPECT_EQ(SetFlags(), c.expected);
    EXPECT_EQ(TakeSounds(), std::vector<int>{2});
    EXPECT_EQ(store.values(), c.stored) << "neither writes the store";
    Frames(1);
    EXPECT_EQ(engine->FindFirst<MovesTitle>(), nullptr) << "the controller removed itself";
    EXPECT_EQ(engine->scene_name(), "title") << "the title stays under the fade-out";
  }
}

TEST_F(TitleFlow, TheRoomLoadsTwoSecondsAfterTheTap) {
  StartAt("title");
  Call("MovesTitle.NewScene");
  Frames(8);  // the fade-out: 0 .. 2 seconds, equality included
  EXPECT_EQ(engine->scene_name(), "title");
  Frames(1);
  EXPECT_TRUE(Logged("no such scene \"room1\"") || engine->scene_name() == "room1");
}

TEST_F(TitleFlow, TheNoticeFollowsTheConnectionAndFlagZeroWithinOneFrame) {
  StartAt("title");
  EXPECT_EQ(engine->Find("NetworkNotice"), nullptr) << "hidden at scene start";
  struct Step {
    bool online;
    bool notice, flag0;
  } steps[] = {{false, true, true}, {false, true, true}, {true, false, false}, {false, true, true}};
  for (const auto& s : steps) {
    backend.system().SetOnline(s.online);
    Frames(1);
    EXPECT_EQ(engine->Find("NetworkNotice") != nullptr, s.notice);
    EXPECT_EQ(FlagManager::Instance()->flags[0], s.flag0);
  }
}

TEST_F(TitleFlow, TheLoadingBadgeGoesNineSecondsAfterTheTitleOpens) {
  StartAt("title");  // the title started at t = 0.5
  Seconds(8.75);     // t = 9.25
  EXPECT_NE(engine->Find("TitleLoading"), nullptr);
  Frames(1);  // t = 9.5
  EXPECT_EQ(engine->Find("TitleLoading"), nullptr);
}

TEST_F(TitleFlow, ThePrivacyPolicyFollowsTheSystemLanguage) {
  struct Case {
    host::Language language;
    const char* page;
  } cases[] = {
      {host::Language::Japanese, "https://kivagames.jp/tobira/privacy/ja.html"},
      {host::Language::English, "https://kivagames.jp/tobira/privacy/en.html"},
      {host::Language::Korean, "https://kivagames.jp/tobira/privacy/en.html"},
      {host::Language::ChineseTraditional, "https://kivagames.jp/tobira/privacy/en.html"},
  };
  StartAt("title");
  for (const auto& c : cases) {
    backend.system().SetLanguage(c.language, "");
    Call("MovesTitle.PrivacyPolicyPUSH");
    EXPECT_EQ(backend.system().opened_urls().back(), c.page);
  }
}

}  // namespace
}  // namespace tobira::testing
