// The content validator on a small content folder with one fault of each kind: each is
// found, with its file and line where the file has one.
#include "tools/validator/content_validator.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "tests/support/temp_dir.h"

namespace tobira::testing {
namespace {

using tools::Finding;

class ContentValidator : public ::testing::Test {
 protected:
  void Write(const std::string& rel, const std::string& text) {
    const std::filesystem::path p = std::filesystem::path(dir.path()) / rel;
    std::filesystem::create_directories(p.parent_path());
    std::ofstream(p) << text;
  }
  // The findings whose file, line and message (a part of it) match.
  static int Count(const std::vector<Finding>& all, const std::string& file, int line, const std::string& part) {
    int n = 0;
    for (const auto& f : all) n += f.file == file && f.line == line && f.message.find(part) != std::string::npos;
    return n;
  }
  TempDir dir;
};

constexpr const char* kSplash = R"(objects:
  - name: Managers
    components: [FlagManager, GdManager, FadeManager, AudioManager]
)";

TEST_F(ContentValidator, FindsEachKindOfFault) {
  Write("pictures/room/wall.svg", "<svg/>");
  Write("pictures/room/stage.svg", "<svg/>");
  Write("pictures/room/closeup.svg", "<svg/>");
  Write("scenes/splash.yaml", kSplash);
  // Line numbers below count from the first line of each text.
  Write("scenes/lobby.yaml", R"(prefabs:
  sign: {size: [10, 10], image: room/sign.svg}
objects:
  - name: Arrow
    button: [Moves.STAGE126, Mover.STAGE001]
    image: room/wall.svg
  - name: Dial
    components:
      - kivabox: {boxButton: [Arrow], boxPicture: [room/wall.svg, room/symbol1.svg], wheels: 3}
      - Kivabox9Answer
  - name: Cover
    image: {picture: room/cover.svg}
)");
  Write("scenes/title.yaml", R"(objects:
  - name: Offline
  - name: Title
    components: [{MovesTitle: {NetworkWindow: Offline}}]
)");
  // A room whose two first stages show the shared placeholder and the same picture as each
  // other, and which is part of no scene of its own when included.
  Write("scenes/room1.yaml", R"(objects:
  - name: PanelRooms
    children:
      - {name: Stage1, image: room/stage.svg}
      - {name: Stage2, pos: [2500, 0], image: room/wall.svg}
      - {name: Stage3, pos: [5000, 0], image: room/wall.svg}
  - name: PanelItems
  - name: Room
    components:
      - Moves: {PanelRooms: PanelRooms, PanelItems: PanelItems, Waku1: Room, Waku2: Room, Waku3: Room, Waku4: Room,
                Waku5: Room, Waku6: Room, Waku7: Room, Waku8: Room, Waku9: Room, Waku10: Room}
)");
  const auto f = tools::ValidateContent(dir.path());
  // Unknown bindings, types and fields, each on its line.
  EXPECT_EQ(Count(f, "scenes/lobby.yaml", 5, "unknown operation Moves.STAGE126 (nearest: Moves.STAGE125"), 1);
  EXPECT_EQ(Count(f, "scenes/lobby.yaml", 5, "\"Mover.STAGE001\" names no component type"), 1);
  EXPECT_EQ(Count(f, "scenes/lobby.yaml", 9, "kivabox has no field \"wheels\""), 1);
  EXPECT_EQ(Count(f, "scenes/lobby.yaml", 10, "unknown component type \"Kivabox9Answer\""), 1);
  EXPECT_EQ(Count(f, "scenes/lobby.yaml", 10, ""), 1);  // the loader's word on it is not said twice
  // Missing pictures: a prefab's, a picture-list field's, an image map's.
  EXPECT_EQ(Count(f, "scenes/lobby.yaml", 2, "missing picture \"room/sign.svg\""), 1);
  EXPECT_EQ(Count(f, "scenes/lobby.yaml", 9, "missing picture \"room/symbol1.svg\""), 1);
  EXPECT_EQ(Count(f, "scenes/lobby.yaml", 12, "missing picture \"room/cover.svg\""), 1);
  // A field left unset, from loading through the registry.
  EXPECT_EQ(Count(f, "scenes/title.yaml", 4, "leaves field NowLoding1 unset"), 1);
  // Stages without a picture of their own.
  EXPECT_EQ(Count(f, "scenes/room1.yaml", 0, "stage 1 (PanelRooms/Stage1) shows the shared placeholder"), 1);
  EXPECT_EQ(Count(f, "scenes/room1.yaml", 0, "stage 3 shows the same pictures as stage 2"), 1);
  EXPECT_EQ(Count(f, "scenes/room1.yaml", 0, "stage 4 has no panel"), 1);
  EXPECT_EQ(Count(f, "scenes/room1.yaml", 0, "close-up ITEM1_1 has no panel"), 1);
}

TEST_F(ContentValidator, FindsAComponentWhoseManagersAreMissing) {
  Write("pictures/room/wall.svg", "<svg/>");
  Write("scenes/splash.yaml", "objects:\n  - name: Managers\n    components: [FlagManager, GdManager]\n");
  Write("scenes/lock.yaml", R"(objects:
  - name: Wheel
    image: room/wall.svg
    components: [{kivabox: {boxButton: [Wheel], boxPicture: [room/wall.svg]}}]
)");
  const auto f = tools::ValidateContent(dir.path());
  EXPECT_EQ(Count(f, "scenes/lock.yaml", 4, "looks up AudioManager, but no AudioManager is in this scene"), 1);
}

TEST_F(ContentValidator, TheGamesContentHasNoFaultButItsPlaceholders) {
  for (const auto& x : tools::ValidateContent(TOBIRA_CONTENT_DIR))
    EXPECT_NE(x.message.find("placeholder"), std::string::npos) << x.file << ":" << x.line << ": " << x.message;
}

}  // namespace
}  // namespace tobira::testing
