/*
 * Checks the strip that holds the room's stages side by side and is slid behind a masked frame to
 * show one of them. Stage operations are called by name on a small scene, then the strip's
 * position, its sounds and the drawn pictures are read back. The last test needs no scene: it
 * turns positions back into stage and close-up numbers.
 */
#include <gtest/gtest.h>

#include <optional>

#include "rooms/moves.h"
#include "tests/support/game_fixture.h"
#include "tests/support/room_scene_text.h"

namespace tobira::testing {
namespace {

// Stages are 1000 wide but 2500 apart, so with one of them in the frame its neighbours lie 1500
// beyond either edge.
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
    // The strip moves left by one pitch per stage after the first: stage 19 stands at -(19 - 1) *
    // 2500 = -45000.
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
  // A move by an offset, not to a fixed place, would shift the strip again here.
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
  // The display list is read after a frame has run with the strip in its new place.
  Frames(1);
  std::vector<std::string> drawn;
  for (const auto& item : engine->display_list().items)
    if (item.kind == host::DrawItem::Kind::Picture) drawn.push_back(*item.picture);
  EXPECT_EQ(drawn, std::vector<std::string>{"stages/092.svg"});
}

TEST(StripPlaces, APositionNamesThePlaceItShowsAndNothingBetweenOrBeyond) {
  const struct {
    // Empty where the position shows no stage; -312500 would be stage 126.
    float rooms_x;
    std::optional<int> stage;
  } stages[] = {
      {0, 1},                // the first stage
      {-2500, 2},            // one pitch along
      {-310000, 125},        // the last stage
      {-310000 - 2500, {}},  // past the last
      {2500, {}},            // before the first
      {-1250, {}},           // half way between two
      {-2500.1F, 2},         // within float rounding of a place
  };
  for (const auto& c : stages) EXPECT_EQ(StageAt(c.rooms_x), c.stage) << c.rooms_x;
  // Close-ups count from 0 and their strip runs the other way, so number 40 is at +100000.
  const struct {
    float items_x;
    std::optional<int> closeup;
  } closeups[] = {
      {0, 0},                        // the first close-up
      {2500 * 40, 40},               // the last
      {2500 * 41, {}},               // past the last
      {Moves::kCloseupClosedX, {}},  // the strip put away
  };
  for (const auto& c : closeups) EXPECT_EQ(CloseupAt(c.items_x), c.closeup) << c.items_x;
}

}  // namespace
}  // namespace tobira::testing
