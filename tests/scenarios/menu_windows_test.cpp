// The room's menu as a player meets it: every window or dialog one of its buttons opens comes
// up in front of the menu, and all of its controls take taps, its Close included.
#include <functional>
#include <set>

#include "tests/scenarios/scenario_runner.h"

namespace tobira::testing {
namespace {

class MenuWindows : public Scenario {
 protected:
  // The room with its first-play windows seen, the loading cover gone and the menu open.
  void OpenMenu() {
    Run("flag 147 1");
    Run("flag 148 1");
    Run("load room1");
    Run("wait 3");
    Run("tap MenuButton");
    Run("wait 1");
  }
  const host::SceneObject* Root(const std::string& name) {
    for (const auto& r : game->engine().roots())
      if (r->name() == name) return r.get();
    return nullptr;
  }
  // Roots that stand open at (0, 0, 0) now.
  std::set<std::string> OpenRoots() {
    std::set<std::string> out;
    for (const auto& r : game->engine().roots())
      if (r->active_self() && r->local_position() == host::Vec3{0, 0, 0} && r->size().x > 0) out.insert(r->name());
    return out;
  }
  std::set<std::string> Reachable() {
    std::set<std::string> out;
    const nlohmann::json answer = Run("controls");
    for (const auto& c : answer["controls"]) out.insert(c["name"].get<std::string>());
    return out;
  }
  // The active controls under `root` (buttons, sliders, dropdowns).
  static std::vector<std::string> ControlsUnder(const host::SceneObject& root) {
    std::vector<std::string> out;
    std::function<void(const host::SceneObject&)> walk = [&](const host::SceneObject& o) {
      if (!o.active_self()) return;
      if (o.button || o.slider || o.dropdown) out.push_back(o.name());
      for (const auto& c : o.children()) walk(*c);
    };
    walk(root);
    return out;
  }
};

TEST_F(MenuWindows, EveryWindowOpenedFromTheMenuIsInFrontOfItAndTakesTheTaps) {
  OpenMenu();
  const host::SceneObject* menu = Root("MenuWindow");
  ASSERT_NE(menu, nullptr);
  const std::set<std::string> before = OpenRoots();
  ASSERT_TRUE(before.count("MenuWindow"));
  int opened_any = 0;
  for (const std::string& button : ControlsUnder(*menu)) {
    OpenMenu();
    Run("tap " + button);
    Run("wait 1");
    if (Run("state")["scene"] != "room1") continue;  // the button left the room (none does today)
    const std::set<std::string> reachable = Reachable();
    for (const std::string& name : OpenRoots()) {
      if (before.count(name)) continue;
      ++opened_any;
      SCOPED_TRACE(button + " opened " + name);
      for (const std::string& control : ControlsUnder(*Root(name)))
        EXPECT_TRUE(reachable.count(control)) << control << " is behind the menu";
    }
  }
  EXPECT_GE(opened_any, 4) << "how to play, hints, links, music and the title dialog open from the menu";
}

}  // namespace
}  // namespace tobira::testing
