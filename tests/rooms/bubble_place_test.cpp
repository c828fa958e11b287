// The remark bubble's place: near the spot, clear of the controls the player needs next,
// on the canvas. Rectangles modelled on the room's layout (the view 40..1040 x 460..1460,
// the menu button at the top right, the item bar and Look below the view).
#include <gtest/gtest.h>

#include "rooms/bubble_place.h"

namespace tobira {
namespace {

using host::Rect;

const host::Vec2 kBubble{860, 150};
const Rect kMenuButton{900, 170, 140, 140};
const Rect kItemBar{70, 1320, 940, 330};
const Rect kBackArrow{450, 1330, 180, 120};
const Rect kLeftArrow{45, 875, 110, 170};
const Rect kRightArrow{925, 875, 110, 170};

BubbleGround Ground(Rect spot, std::vector<Rect> keep_clear, std::vector<Rect> rather_clear = {},
                    bool below_first = false) {
  BubbleGround g;
  g.spot = spot;
  g.size = kBubble;
  g.below_first = below_first;
  g.keep_clear = std::move(keep_clear);
  g.rather_clear = std::move(rather_clear);
  return g;
}

bool Overlaps(const Rect& a, const Rect& b) { return !a.intersect(b).empty(); }

struct PlaceCase {
  const char* what;
  BubbleGround ground;
  std::vector<Rect> must_not_cover;  // beyond keep_clear, which is always checked
};

const Rect kView{40, 460, 1000, 1000};

BubbleGround InTheView(BubbleGround g) {
  g.view = kView;
  return g;
}

class BubblePlace : public ::testing::TestWithParam<PlaceCase> {};

TEST_P(BubblePlace, StaysNearTheSpotAndClearOfTheControls) {
  const PlaceCase& c = GetParam();
  const host::Vec2 at = PlaceBubble(c.ground);
  const Rect bubble{at.x, at.y, c.ground.size.x, c.ground.size.y};
  EXPECT_GE(bubble.x, 0);
  EXPECT_GE(bubble.y, 0);
  EXPECT_LE(bubble.x + bubble.w, host::kCanvasWidth);
  EXPECT_LE(bubble.y + bubble.h, host::kCanvasHeight);
  for (const Rect& k : c.ground.keep_clear)
    EXPECT_FALSE(Overlaps(bubble, k)) << "covers a control at " << k.x << "," << k.y;
  for (const Rect& k : c.must_not_cover) EXPECT_FALSE(Overlaps(bubble, k)) << "covers " << k.x << "," << k.y;
  EXPECT_FALSE(Overlaps(bubble, c.ground.spot)) << "covers the spot it speaks for";
  if (!c.ground.view.empty()) {
    EXPECT_GE(bubble.x, c.ground.view.x) << "out past the view's left side";
    EXPECT_LE(bubble.x + bubble.w, c.ground.view.x + c.ground.view.w) << "out past the view's right side";
  }
}

void PrintTo(const PlaceCase& c, std::ostream* os) { *os << c.what; }

INSTANTIATE_TEST_SUITE_P(
    Layouts, BubblePlace,
    ::testing::Values(
        // A lock's answer: below it, but the back arrow is there: the bubble goes elsewhere,
        // and never over the wheels above the answer.
        PlaceCase{"a lock's answer above the back arrow",
                  Ground({350, 1115, 380, 150}, {kBackArrow, kItemBar, kMenuButton, {240, 700, 600, 260}}, {}, true),
                  {}},
        // A spot high in the view: above it is the menu button's row, so below it.
        PlaceCase{"a spot at the top of the view beside the menu button",
                  Ground({400, 480, 300, 200}, {kMenuButton, kItemBar, kBackArrow}),
                  {}},
        // A spot low in the view: above it, never over the item bar.
        PlaceCase{
            "a spot at the foot of the view", Ground({300, 1180, 300, 120}, {kItemBar, kBackArrow, kMenuButton}), {}},
        // A wall with its side arrows at mid-height: a spot between them keeps them clear.
        PlaceCase{"a spot between the wall's side arrows",
                  Ground({450, 1000, 180, 160}, {kLeftArrow, kRightArrow, kMenuButton, kItemBar}),
                  {}},
        // Other spots of the view are covered only when nothing else will do: here a free
        // band exists.
        PlaceCase{"other spots avoided where a free place exists",
                  Ground({450, 900, 180, 160}, {kMenuButton, kItemBar}, {{100, 680, 880, 190}}),
                  {{100, 680, 880, 190}}},
        // A spot at either side of the view: the bubble keeps within the view's sides.
        PlaceCase{
            "a spot at the view's left side", InTheView(Ground({60, 900, 200, 200}, {kMenuButton, kItemBar})), {}},
        PlaceCase{
            "a spot at the view's right side", InTheView(Ground({830, 900, 200, 200}, {kMenuButton, kItemBar})), {}}),
    [](const ::testing::TestParamInfo<PlaceCase>& p) { return "Case" + std::to_string(p.index); });

// With room for it, the bubble stands right above the spot, as close as the gap allows.
TEST(BubblePlaceNear, AboveTheSpotWhenNothingIsInTheWay) {
  const BubbleGround g = Ground({400, 1000, 280, 200}, {kMenuButton, kItemBar});
  const host::Vec2 at = PlaceBubble(g);
  EXPECT_LT(at.y + kBubble.y, g.spot.y);
  EXPECT_GT(at.y + kBubble.y, g.spot.y - 60);
}

}  // namespace
}  // namespace tobira
