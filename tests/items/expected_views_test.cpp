// What the room names as coming next, so the window makes it before the tap: the views and
// close-ups that the controls in view lead to, following the flags as the rules do, an item
// lying in view first of all, with its icon for the bar.
#include <algorithm>

#include "tests/scenarios/scenario_runner.h"

namespace tobira::testing {
namespace {

struct ViewCase {
  const char* what;
  std::vector<std::string> taps;      // after a new game on the north wall
  std::vector<std::string> expected;  // named as coming next
  std::vector<std::string> not_expected;
  std::string first = {};  // named before anything else, when given
};

class ExpectedViews : public Scenario, public ::testing::WithParamInterface<ViewCase> {
 protected:
  std::vector<std::string> Expected() {
    std::vector<std::string> names;
    for (const auto& h : game->engine().expected_soon())
      if (const host::SceneObject* o = h.get()) names.push_back(o->name());
    return names;
  }
};

const ViewCase kViewCases[] = {
    // the workbench: the tray still holds the key, the drawer the lens; back to the wall
    {"workbench", {"tap Workbench"}, {"Stage006", "Stage009", "Stage001"}, {"Stage007", "Stage010"}},
    // the key taken: the tray's chooser now leads to the empty tray
    {"tray_emptied",
     {"tap Workbench", "tap PencilTray", "tap BrassKey", "tap Close3_1", "tap Back007"},
     {"Stage007"},
     {"Stage006"}},
    // a pickup shows its close-up and the view without the item, and puts the item's icon,
    // hidden until then, in the bar: all named before the tap, before anything else in view
    {"pickup", {"tap Workbench", "tap PencilTray"}, {"Closeup3_1", "Stage007", "Item3"}, {}, "Stage007"},
    // the north wall at the start: the parcel on the floor comes before the wall's doors
    {"north_wall", {}, {"Closeup2_1", "Item2", "Stage002"}, {}, "Closeup2_1"},
    // an item selected: the close-up "Look" opens
    {"selected", {"tap Workbench", "tap PencilTray", "tap BrassKey", "tap Close3_1", "tap Slot3"}, {"Closeup3_1"}, {}},
    // a close-up open: where its turn control leads
    {"closeup_open", {"tap Workbench", "tap PencilTray", "tap BrassKey"}, {"Closeup3_2"}, {}},
};

TEST_P(ExpectedViews, FollowTheControlsInViewAndTheFlags) {
  const ViewCase& c = GetParam();
  Run("flag 147 1");  // the story and how to play were read in an earlier game
  Run("flag 148 1");
  Run("load room1");
  Run("wait 2");
  for (const auto& tap : c.taps) {
    ASSERT_FALSE(Run(tap).contains("error")) << tap;
    Run("frames 1");
  }
  const auto names = Expected();
  auto has = [&](const std::string& n) { return std::find(names.begin(), names.end(), n) != names.end(); };
  for (const auto& n : c.expected) EXPECT_TRUE(has(n)) << n;
  for (const auto& n : c.not_expected) EXPECT_FALSE(has(n)) << n;
  if (!c.first.empty()) {
    ASSERT_FALSE(names.empty());
    EXPECT_EQ(names.front(), c.first);
  }
}

INSTANTIATE_TEST_SUITE_P(Room, ExpectedViews, ::testing::ValuesIn(kViewCases),
                         [](const ::testing::TestParamInfo<ViewCase>& i) { return std::string(i.param.what); });

}  // namespace
}  // namespace tobira::testing
