#include <gtest/gtest.h>

#include "state/flags.h"
#include "tests/items/room_rules_fixture.h"

namespace tobira::testing {
namespace {

class Visibility : public RoomRules {
 protected:
  bool Shown(const std::string& name) { return Any(name).active_self(); }
};

TEST_F(Visibility, AnIconFollowsHeldAndUsedUpFrameByFrame) {
  Frames(1);
  EXPECT_FALSE(Shown("Icon1"));  // never picked up
  Call("Moves.Item1get1kiva");
  EXPECT_FALSE(Shown("Icon1"));  // the rule only writes flags
  Frames(1);
  EXPECT_TRUE(Shown("Icon1"));
  Flags().flags[11] = true;
  Call("Moves.Item1use2kiva");  // consumes item 1
  Frames(1);
  EXPECT_FALSE(Shown("Icon1"));
  Frames(2);
  EXPECT_FALSE(Shown("Icon1"));
  Call("Moves.Item1get2kiva");  // gives it back
  Frames(1);
  EXPECT_TRUE(Shown("Icon1"));
  Any("Icon1").SetActive(false);  // written every frame, in both directions
  Frames(1);
  EXPECT_TRUE(Shown("Icon1"));
}

TEST_F(Visibility, NothingChangesBeforeTheFirstFrame) {
  Load(RoomRulesScene());
  Flags().flags[81] = true;
  Flags().flags[3] = true;
  EXPECT_TRUE(Shown("Kesi1"));
  EXPECT_FALSE(Shown("Icon3"));
  Frames(1);
  EXPECT_FALSE(Shown("Kesi1"));  // a continued game with item 2 taken: hidden from the first frame
  EXPECT_TRUE(Shown("Icon3"));
}

struct StateCase {
  int flag;
  const char* hidden;  // the state picture that goes
};

const StateCase kStateCases[] = {
    {79, "Icon1_1"},  {80, "Icon1_2"}, {82, "Icon2_1"}, {104, "Icon2_2"},
    {107, "Icon4_1"}, {89, "Icon7_1"}, {92, "Icon9_1"}, {94, "Icon10_1"},
};

TEST_F(Visibility, AStatePictureGoesOnceItsFlagIsSetAndStaysGone) {
  const char* all[] = {"Icon1_1", "Icon1_2", "Icon2_1", "Icon2_2", "Icon4_1", "Icon7_1", "Icon9_1", "Icon10_1"};
  for (const StateCase& c : kStateCases) {
    SCOPED_TRACE(c.hidden);
    for (const char* p : all) Any(p).SetActive(true);
    SetFlags({c.flag});
    Frames(1);
    for (const char* p : all) EXPECT_EQ(Shown(p), std::string(p) != c.hidden) << p;
    ClearFlag(c.flag);
    Frames(2);
    EXPECT_FALSE(Shown(c.hidden));  // never shown again
  }
}

TEST_F(Visibility, TheSecondPieceOfItem4SwapsItsPicture) {
  Call("Moves.Item4get1kiva");
  Frames(1);
  EXPECT_TRUE(Shown("Icon4"));
  EXPECT_TRUE(Shown("Icon4_1"));
  Call("Moves.Item4get2kiva");
  Frames(1);
  EXPECT_FALSE(Shown("Icon4_1"));
}

struct SceneryCase {
  std::vector<int> flags;
  std::vector<int> hidden;  // Kesi pictures hidden after a frame (others shown or as the scene gave)
  std::vector<int> shown;
};

// Kesi5 and Kesi6 start hidden here, as in a scene; the others start shown.
const SceneryCase kSceneryCases[] = {
    {{}, {5, 6}, {1, 2, 3, 4, 7, 8, 9}},         {{81}, {1, 5, 6}, {2, 3, 4, 7, 8, 9}},
    {{112}, {2, 5, 6}, {1, 3, 4, 7, 8, 9}},      {{118}, {3, 5, 6}, {1, 2, 4, 7, 8, 9}},
    {{119}, {6}, {1, 2, 3, 4, 5, 7, 8, 9}},      {{120}, {5}, {1, 2, 3, 4, 6, 7, 8, 9}},
    {{119, 120}, {4}, {1, 2, 3, 5, 6, 7, 8, 9}}, {{123}, {5, 6, 7}, {1, 2, 3, 4, 8, 9}},
    {{124}, {5, 6, 8}, {1, 2, 3, 4, 7, 9}},      {{122}, {5, 6, 9}, {1, 2, 3, 4, 7, 8}},
};

TEST_F(Visibility, SceneryPicturesFollowTheirConditions) {
  for (const SceneryCase& c : kSceneryCases) {
    SCOPED_TRACE(::testing::PrintToString(c.flags));
    for (int n = 1; n <= 9; ++n) Any("Kesi" + std::to_string(n)).SetActive(n != 5 && n != 6);
    SetFlags(c.flags);
    Frames(2);
    for (int n : c.hidden) EXPECT_FALSE(Shown("Kesi" + std::to_string(n))) << "Kesi" << n;
    for (int n : c.shown) EXPECT_TRUE(Shown("Kesi" + std::to_string(n))) << "Kesi" << n;
  }
}

TEST_F(Visibility, TheChecksRunAlsoAsOperations) {
  Flags().flags[81] = true;
  Flags().flags[79] = true;
  Call("ImageDel.Del1Kiva");
  Call("ItemIcon.ITEM1_1");
  EXPECT_FALSE(Shown("Kesi1"));
  EXPECT_FALSE(Shown("Icon1_1"));
  EXPECT_TRUE(Shown("Icon1_2"));
}

}  // namespace
}  // namespace tobira::testing
