// The room scene's wiring: every stage and close-up at its pitch, every room rule bound to
// a control, the pictures the pollers follow wired, and the wheels starting on symbol 0.
#include <filesystem>
#include <set>

#include "items/closeups.h"
#include "puzzles/digit_lock.h"
#include "rooms/moves.h"
#include "tests/scenarios/scenario_runner.h"

namespace tobira::testing {
namespace {

class Room1Scene : public Scenario {
 protected:
  void SetUp() override {
    Scenario::SetUp();
    Run("load room1");
  }
  const host::SceneObject* Find(const std::string& name) {
    for (const auto& r : game->engine().roots())
      if (const host::SceneObject* o =
              host::FindInTree(*r, [&](const host::SceneObject& x) { return x.name() == name; }))
        return o;
    return nullptr;
  }
  // Every "Type.Operation" some button of the scene binds.
  std::set<std::string> BoundOperations() {
    std::set<std::string> out;
    for (const auto& r : game->engine().roots())
      host::WalkTree(*r, [&](const host::SceneObject& o) {
        if (o.button)
          for (const auto& b : o.button->on_click) out.insert(b.label());
      });
    return out;
  }
};

TEST_F(Room1Scene, EveryStageAndCloseupLiesAtItsPitch) {
  const host::SceneObject* rooms = Find("PanelRooms");
  ASSERT_NE(rooms, nullptr);
  // Must stop the test on a mismatch: the loop below indexes the children by stage number, and a
  // shorter list would be read past its end.
  ASSERT_EQ(rooms->children().size(), static_cast<std::size_t>(Moves::kStages));
  for (int n = 1; n <= Moves::kStages; ++n) {
    const host::SceneObject& stage = *rooms->children()[static_cast<std::size_t>(n - 1)];
    EXPECT_EQ(stage.name(), StageOpName(n).replace(0, 5, "Stage"));
    // Stage 1 sits at x = 0, stage 2 at 2500, stage 3 at 5000. Child order therefore has to follow
    // stage number.
    EXPECT_EQ(stage.local_position(), (host::Vec3{2500.0F * static_cast<float>(n - 1), 0, 0}));
  }
  const host::SceneObject* items = Find("PanelItems");
  ASSERT_NE(items, nullptr);
  EXPECT_EQ(items->local_position(), (host::Vec3{-2500, 0, 0}));
  ForEachCloseup([&](int k, const std::string& name) {
    // Dropping the first four characters leaves the suffix that both names share: "1_2" gives
    // Closeup1_2 and its button Close1_2.
    const host::SceneObject* c = Find("Closeup" + name.substr(4));
    // Inside the lambda a failed ASSERT returns from this one call only, so the remaining
    // close-ups are still checked.
    ASSERT_NE(c, nullptr) << name;
    EXPECT_EQ(c->local_position(), (host::Vec3{-2500.0F * static_cast<float>(k), 0, 0})) << name;
    EXPECT_NE(Find("Close" + name.substr(4)), nullptr) << name;
  });
}

TEST_F(Room1Scene, EveryRoomRuleIsBoundToAControl) {
  const std::set<std::string> bound = BoundOperations();
  std::vector<std::string> wanted;
  // Taken from the registry, so a newly registered operation that fits these patterns must be
  // bound too. "Idou" and "GameEnding" count only as prefixes, "get" and "use" anywhere in the
  // name.
  for (const auto& op : game->engine().registry().Find("Moves")->ops)
    if (op.name.rfind("Idou", 0) == 0 || op.name == "LRbox1brel" || op.name.find("get") != std::string::npos ||
        op.name.find("use") != std::string::npos || op.name.rfind("GameEnding", 0) == 0)
      wanted.push_back("Moves." + op.name);
  for (int n = 1; n <= 10; ++n) {
    // Padded to two digits here (ITEM09waku, ITEM10waku) but not in OpenItem9.
    wanted.push_back(std::string("ItemWaku.") + (n < 10 ? "ITEM0" : "ITEM") + std::to_string(n) + "waku");
    wanted.push_back("MoveAboutItems.OpenItem" + std::to_string(n));
  }
  wanted.insert(wanted.end(), {"ItemWaku.ITEM_CLOSE", "KivaAmime1.Anime1", "kivabox.PushBotton1"});
  // The number is the lock's wheel count; each wheel needs its own PushBotton operation besides
  // the lock's AnswerButton.
  const std::pair<const char*, int> locks[] = {{"Kivabox1Answer", 4},
                                               {"Kivabox2Answer", 3},
                                               {"Kivabox3Answer", 4},
                                               {"Kivabox4Answer", 3},
                                               {"Kivabox5Answer", 3}};
  for (const auto& [lock, wheels] : locks) {
    wanted.push_back(std::string(lock) + ".AnswerButton");
    for (int w = 1; w <= wheels; ++w) wanted.push_back(std::string(lock) + ".PushBotton" + std::to_string(w));
  }
  for (const auto& op : wanted) EXPECT_TRUE(bound.count(op)) << op << " is bound to no control";
}

TEST_F(Room1Scene, ThePicturesStartAsTheRulesExpect) {
  for (int n = 1; n <= 10; ++n) {
    EXPECT_FALSE(Find("Item" + std::to_string(n))->active_self()) << "icon " << n;
    EXPECT_FALSE(Find("Waku" + std::to_string(n))->active_self()) << "frame " << n;
  }
  // Of the nine, just Kesi5 and Kesi6 start hidden.
  for (int n = 1; n <= 9; ++n)
    EXPECT_EQ(Find("Kesi" + std::to_string(n))->active_self(), n != 5 && n != 6) << "Kesi" << n;
  // State pictures are parts of their icons, so hiding the icon hides them too.
  EXPECT_EQ(Find("Icon1_1")->parent()->name(), "Item1");
  EXPECT_EQ(Find("Icon10_1")->parent()->name(), "Item10");
  for (const char* wheel : {"Lock1Wheel1", "Lock2Wheel3", "Lock4Wheel2", "Lock5Wheel1"})
    EXPECT_EQ(Find(wheel)->image->picture, "room/wheels/digit_0.svg") << wheel;
  EXPECT_EQ(Find("Lock3Wheel4")->image->picture, "room/wheels/symbol_0.svg");
  EXPECT_EQ(Find("DialWheel")->image->picture, "room/wheels/dial_0.svg");
  EXPECT_EQ(Run("log")["log"], nlohmann::json::array());
}

TEST_F(Room1Scene, EveryPictureItShowsIsAFileOfTheContent) {
  std::set<std::string> pictures;
  for (const auto& r : game->engine().roots())
    host::WalkTree(*r, [&](const host::SceneObject& o) {
      if (o.image && o.image->picture.rfind("standin:", 0) != 0) pictures.insert(o.image->picture);
    });
  // The symbol pictures the wheels turn through.
  const host::Engine& e = game->engine();
  for (const auto* list : {&e.FindFirst<Kivabox1Answer>()->boxPicture, &e.FindFirst<Kivabox2Answer>()->boxPicture,
                           &e.FindFirst<Kivabox3Answer>()->boxPicture, &e.FindFirst<Kivabox4Answer>()->boxPicture,
                           &e.FindFirst<Kivabox5Answer>()->boxPicture, &e.FindFirst<kivabox>()->boxPicture})
    pictures.insert(list->begin(), list->end());
  for (const auto& p : pictures)
    EXPECT_TRUE(std::filesystem::is_regular_file(game->engine().content_dir() + "/pictures/" + p)) << p;
}

TEST_F(Room1Scene, TheRunnerCanCallEveryRoomOperation) {
  const char* types[] = {"Moves",          "ItemWaku",       "MoveAboutItems", "ItemIcon",
                         "ImageDel",       "KivaAmime1",     "Kivabox1Answer", "Kivabox2Answer",
                         "Kivabox3Answer", "Kivabox4Answer", "Kivabox5Answer", "kivabox"};
  // All calls run in one game without a reset, so each operation meets whatever state the earlier
  // ones left.
  for (const char* type : types)
    for (const auto& op : game->engine().registry().Find(type)->ops) {
      if (op.name.rfind("GameEnding", 0) == 0) continue;  // they leave the room
      EXPECT_EQ(Run(std::string("call ") + type + "." + op.name), nlohmann::json({{"ok", true}}))
          << type << "." << op.name;
    }
  // Lets a frame run after the calls, so errors raised by per-frame code also reach the log before
  // it is read.
  Run("frames 1");
  EXPECT_EQ(Run("log")["log"], nlohmann::json::array());
}

}  // namespace
}  // namespace tobira::testing
