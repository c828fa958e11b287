#include <gtest/gtest.h>

#include "rooms/moves.h"
#include "tests/support/game_fixture.h"
#include "tests/support/room_scene_text.h"

namespace tobira::testing {
namespace {

std::string RoomScene() {
  return std::string("objects:") + kManagers + R"(
  - name: Frame
    size: [1000, 1000]
    mask: true
    children:
      - name: PanelRooms
        children:
          - name: "S{n:03}"
            repeat: {var: n, from: 1, to: 125, step: [2500, 0]}
            size: [1000, 1000]
            image: "stages/{n:03}.svg"
  - name: PanelItems
    pos: [-2500, 0]
  - name: Wakus
    children:
      - {name: "W{n}", repeat: {var: n, from: 1, to: 10}}
  - name: Room
    components:
      - Moves:
          PanelRooms: PanelRooms
          PanelItems: PanelItems
)" + NumberedFields("Waku", "W", 10);
}

class StageStrip : public GameFixture {};

TEST_F(StageStrip, EveryStageOperationPlacesTheStripAtItsPitch) {
  Load(RoomScene());
  struct Case {
    int stage;
    float x;
  } cases[] = {{1, 0}, {2, -2500}, {19, -45000}, {92, -227500}, {125, -310000}};
  for (const auto& c : cases) {
    Call(StageOpName(c.stage).insert(0, "Moves."));
    EXPECT_EQ(Obj("PanelRooms").local_position(), (host::Vec3{c.x, 0, 0})) << "stage " << c.stage;
  }
}

TEST_F(StageStrip, ShowingTheSameStageTwiceChangesNothing) {
  Load(RoomScene());
  Call("Moves.STAGE019");
  const auto before = Obj("PanelRooms").local_position();
  Call("Moves.STAGE019");
  EXPECT_EQ(Obj("PanelRooms").local_position(), before);
  EXPECT_TRUE(TakeSounds().empty());
}

TEST_F(StageStrip, StageNamesHaveThreeDigitsAndStopAt125) {
  const host::TypeInfo* moves = engine->registry().Find("Moves");
  ASSERT_NE(moves, nullptr);
  for (const char* name : {"STAGE001", "STAGE010", "STAGE125"}) EXPECT_NE(moves->FindOp(name), nullptr) << name;
  for (const char* name : {"STAGE000", "STAGE126", "STAGE1", "STAGE01", "STAGE0001"})
    EXPECT_EQ(moves->FindOp(name), nullptr) << name;
}

TEST_F(StageStrip, OnlyTheShownStageIsDrawnThroughTheFrame) {
  Load(RoomScene());
  Call("Moves.STAGE092");
  Frames(1);
  std::vector<std::string> drawn;
  for (const auto& item : engine->display_list().items)
    if (item.kind == host::DrawItem::Kind::Picture) drawn.push_back(*item.picture);
  EXPECT_EQ(drawn, std::vector<std::string>{"stages/092.svg"});
}

}  // namespace
}  // namespace tobira::testing
