#include <gtest/gtest.h>

#include "ads/banners.h"
#include "host/ad_services.h"
#include "rooms/moves.h"
#include "tests/flow/flow_fixture.h"

namespace tobira::testing {
namespace {

// The room controller beside the room's windows, over the kept managers.
class MovesFlow : public FlowFixture {
 protected:
  void StartRoom(std::initializer_list<int> flags = {147, 148}) {
    Load(std::string("objects:") + kManagers);
    FlagManager::Instance()->ResetFlags();
    SetFlags(flags);
    // The room's views are not needed here: the strips and frames stay unset.
    std::string room = "  - name: Room\n    components:\n      - Moves: {PanelRooms: null, PanelItems: null";
    for (int n = 1; n <= 10; ++n) room += ", Waku" + std::to_string(n) + ": null";
    Load(std::string("objects:") + kManagers + room + "}\ninclude: [room1_windows.yaml]\n", "room1");
    Frames(1);
    TakeSounds();
  }
};

TEST_F(MovesFlow, EachEndingPlaysItsSoundFadesForTwoSecondsAndEndsTheRoomController) {
  struct Case {
    const char* op;
    int sound;
    const char* scene;
  } cases[] = {{"Moves.GameEnding1", 17, "ending1"}, {"Moves.GameEnding2", 28, "ending2"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.op);
    StartRoom({147, 148, 78});
    Call(c.op);
    EXPECT_EQ(TakeSounds(), std::vector<int>{c.sound});
    Frames(1);
    EXPECT_EQ(engine->FindFirst<Moves>(), nullptr) << "the room answers no more taps";
    Frames(7);
    EXPECT_EQ(engine->scene_name(), "room1");
    Frames(1);
    EXPECT_EQ(engine->scene_name(), c.scene);
    EXPECT_TRUE(store.values().empty()) << "an ending saves nothing";
    EXPECT_EQ(SetFlags(), (std::set<int>{78, 147, 148}));
  }
}

// A banner that notes how many sounds had been played when it was hidden.
class WatchedBanner : public host::BannerView {
 public:
  explicit WatchedBanner(const host::Outputs& outputs) : outputs_(outputs) {}
  void LoadAd(const host::AdRequest&) override {}
  void Show() override {}
  void Hide() override { hidden_after_sounds.push_back(outputs_.sounds.size()); }
  void Destroy() override {}
  std::vector<std::size_t> hidden_after_sounds;

 private:
  const host::Outputs& outputs_;
};

// Every way out of a scene with banners hides both of them; the endings before their sound.
TEST_F(MovesFlow, LeavingHidesBothBannersFirst) {
  struct Case {
    const char* op;
    bool in_room;  // else on an ending
  } cases[] = {{"Moves.GameEnding1", true},
               {"Moves.GameEnding2", true},
               {"TitleDaiarogu.PushYesBot", true},
               {"MoveEnd.OnTitle", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.op);
    if (c.in_room) {
      StartRoom();
    } else {
      StartAt("ending1");
    }
    auto top = std::make_shared<WatchedBanner>(engine->outputs());
    auto bottom = std::make_shared<WatchedBanner>(engine->outputs());
    AdmobHeader::bannerView = top;
    AdmobFooter::bannerView = bottom;
    const std::size_t sounds_before = engine->outputs().sounds.size();
    Call(c.op);
    EXPECT_EQ(top->hidden_after_sounds, std::vector<std::size_t>{sounds_before});
    EXPECT_EQ(bottom->hidden_after_sounds, std::vector<std::size_t>{sounds_before});
    AdmobHeader::bannerView.reset();
    AdmobFooter::bannerView.reset();
  }
}

TEST_F(MovesFlow, TheRoomsOwnSaveWritesEveryFlagSilently) {
  StartRoom({1, 78, 255});
  Call("Moves.Save");
  EXPECT_TRUE(TakeSounds().empty());
  Frames(1);
  EXPECT_EQ(engine->Find("SavedNotice"), nullptr) << "no notice";
  ASSERT_EQ(store.values().size(), 256U);
  for (const auto& [key, value] : store.values())
    EXPECT_EQ(value, (key == "flag001" || key == "flag078" || key == "flag255") ? 1 : 0) << key;
}

// The whole way round: save, play on, leave for the title without saving, continue.
TEST_F(MovesFlow, ContinueRestoresExactlyTheLastSave) {
  struct Case {
    const char* title_op;  // what the player does on the title between the save and the continue
    std::set<int> saved;
  } cases[] = {
      {nullptr, {1, 11, 78, 147, 148}},
      {"MovesTitle.NewScene", {2, 81, 147, 148, 149}},  // a new game in between leaves the save alone
  };
  for (const auto& c : cases) {
    store = host::MemoryStore();
    StartRoom({});
    for (int f : c.saved) SetFlags({f});
    Call("MovesWindow.Save");
    Frames(1);
    SetFlags({3, 90, 124});  // progress after the save
    FlagManager::Instance()->flags[1] = false;
    Call("TitleDaiarogu.PushYesBot");  // back to the title, nothing saved
    Seconds(2.25);
    ASSERT_EQ(engine->scene_name(), "title");
    Frames(1);
    if (c.title_op) {
      Call(c.title_op);
      Seconds(4.5);  // the room loads (or is missing) and the fade ends
      LoadContent("title");
      Frames(1);
    }
    Call("MovesTitle.LoadScene");
    EXPECT_EQ(SetFlags(), c.saved);
  }
}

}  // namespace
}  // namespace tobira::testing
