// The text size as a player sets it: the menu's control switches every label between its
// normal and large size at once, the choice is kept in the store, and the next run starts
// with it; a stored value that means neither is logged and read as normal.
#include <gtest/gtest.h>

#include "flow/text_size.h"
#include "tests/scenarios/scenario_runner.h"

namespace tobira::testing {
namespace {

class TextSizeSetting : public Scenario {
 protected:
  // The size the display list draws the named label at now.
  int DrawnSize(const std::string& name) {
    game->engine().BuildDisplayList();
    for (const auto& it : game->engine().display_list().items)
      if (it.kind == host::DrawItem::Kind::Label && it.text && it.text->text == name) return it.font_size;
    ADD_FAILURE() << "no label " << name << " drawn";
    return 0;
  }
  void Restart() {
    game->Shutdown();
    runner.reset();
    game.reset();
    SetUp();
  }
};

TEST_F(TextSizeSetting, TheMenuControlScalesEveryLabelAndTheNextRunKeepsIt) {
  OpenRoomMenu();
  const int normal = DrawnSize("Save");
  EXPECT_EQ(normal, 44);
  Run("sounds");
  Run("tap MenuTextSize");
  EXPECT_EQ(Run("sounds")["sounds"], nlohmann::json::array({TextSize::kSound}));
  EXPECT_EQ(DrawnSize("Save"), 57);  // 44 x 1.3
  EXPECT_EQ(game->store().GetInt(TextSize::kKey, -1), 1);

  Restart();  // the splash puts the stored size in force
  Run("load title");
  EXPECT_EQ(DrawnSize("New game"), 73);  // 56 x 1.3

  OpenRoomMenu();
  Run("tap MenuTextSize");
  EXPECT_EQ(DrawnSize("Save"), normal);
  EXPECT_EQ(game->store().GetInt(TextSize::kKey, -1), 0);
}

TEST_F(TextSizeSetting, AStoredValueThatMeansNeitherSizeIsLoggedAndReadAsNormal) {
  game->store().SetInt(TextSize::kKey, 7);
  Restart();
  EXPECT_TRUE(game->engine().log().Contains("text_size holds 7"));
  EXPECT_EQ(game->engine().text_scale(), 1.0F);
}

}  // namespace
}  // namespace tobira::testing
