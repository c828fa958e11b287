// The order of a rule's steps where two of them touch what a player sees or hears at once:
// a sound heard before or after the room (or close-up) strip moves. The audio device here
// notes where both strips stand at the moment each one-shot starts.
#include <gtest/gtest.h>

#include "app/game_registry.h"
#include "items/closeups.h"
#include "tests/items/room_rules_fixture.h"

namespace tobira::testing {
namespace {

class StripSpy : public host::AudioDevice {
 public:
  struct Heard {
    float room_x, closeup_x;
    bool frame3_shown;
  };
  void PlayOneShot(const std::string&, float) override {
    host::SceneObject* rooms = host::Engine::Current()->Find("PanelRooms");
    host::SceneObject* items = host::Engine::Current()->Find("PanelItems");
    bool frame3 = false;
    host::Engine::Current()->VisitActive([&](host::SceneObject& o) { frame3 = frame3 || o.name() == "Waku3"; });
    heard.push_back({rooms->local_position().x, items->local_position().x, frame3});
  }
  void Play(int, const std::string&, float, bool) override {}
  void Stop(int) override {}
  void SetVolume(int, float) override {}
  std::vector<Heard> heard;
};

class StepOrder : public RoomRules {
 protected:
  void SetUp() override {
    engine.reset();  // the same fixture, its sounds heard by the spy
    engine = std::make_unique<host::Engine>(tobira::GameRegistry(), host::Services{&spy, &store, &backend.system()},
                                            TOBIRA_CONTENT_DIR);
    engine->log().set_echo(false);
    RoomRules::SetUp();
  }
  StripSpy spy;
};

constexpr float kStart = -2500.0F * 99;  // stage 100
constexpr float kClosed = -2500.0F;

struct OrderCase {
  const char* rule;
  std::vector<int> flags;
  float room_x_at_sound;     // where the room strip stood when the (first) sound started
  float closeup_x_at_sound;  // and the close-up strip
};

const OrderCase kOrderCases[] = {
    {"Idou03kiva", {}, -2500.0F * 8, kClosed},                              // stage 9, then sound 11
    {"LRbox1brel", {}, kStart, kClosed},                                    // sound 7, then stage 13
    {"Item1use2kiva", {110}, kStart, kClosed},                              // sound 18, then stage 30
    {"Item2use1kiva", {12, 82, 104}, -2500.0F * 73, kClosed},               // stage 74, then sound 25
    {"Item7use1kiva", {17, 88}, kStart, kClosed},                           // sound 23, then stage 60
    {"Item1get1kiva", {}, kStart, kClosed},                                 // sound 1, then close-up and stage
    {"Item4use1kiva", {14, 84, 85}, kStart, 2500.0F * CloseupIndex(6, 3)},  // close-up ITEM6_3, then sound 1
    {"Item5use1kiva", {15, 86}, kStart, kClosed},                           // sound 9, then close-up ITEM2_2
};

TEST_F(StepOrder, SoundsStartBeforeOrAfterTheMovesAsEachRuleSays) {
  for (const OrderCase& c : kOrderCases) {
    SCOPED_TRACE(c.rule);
    SetFlags(c.flags);
    Call("Moves.STAGE100");
    Obj("PanelItems").SetLocalPosition({kClosed, 0, 0});
    spy.heard.clear();
    Call(std::string("Moves.") + c.rule);
    ASSERT_FALSE(spy.heard.empty());
    EXPECT_EQ(spy.heard.front().room_x, c.room_x_at_sound);
    EXPECT_EQ(spy.heard.front().closeup_x, c.closeup_x_at_sound);
  }
}

TEST_F(StepOrder, ALockShowsItsStageBeforeItsSound) {
  Frames(1);
  for (int i = 0; i < 9; ++i) Call("Kivabox2Answer.PushBotton1");
  for (int i = 0; i < 5; ++i) Call("Kivabox2Answer.PushBotton2");
  for (int i = 0; i < 7; ++i) Call("Kivabox2Answer.PushBotton3");
  spy.heard.clear();
  Call("Kivabox2Answer.AnswerButton");
  ASSERT_EQ(spy.heard.size(), 1U);
  EXPECT_EQ(spy.heard.front().room_x, StageX(50));
}

TEST_F(StepOrder, ASlotClicksBeforeItsFrameChanges) {
  Frames(1);
  SetFlags({3});
  spy.heard.clear();
  Call("ItemWaku.ITEM03waku");
  Call("ItemWaku.ITEM03waku");
  ASSERT_EQ(spy.heard.size(), 2U);
  EXPECT_FALSE(spy.heard[0].frame3_shown);  // selecting: heard while the frame is still hidden
  EXPECT_TRUE(spy.heard[1].frame3_shown);   // deselecting: heard while it still shows
}

}  // namespace
}  // namespace tobira::testing
