// The room's menu as a player meets it: every window or dialog one of its buttons opens comes
// up in front of the menu, and all of its controls take taps, its Close included; and while
// a window is open, nothing around it (the item bar, Look, the menu button) answers a tap.
#include <functional>
#include <set>
#include <vector>

#include "tests/scenarios/scenario_runner.h"

namespace tobira::testing {
namespace {

class MenuWindows : public Scenario {
 protected:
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
    host::WalkTree(root, [&](const host::SceneObject& o) {
      if (!o.active_self()) return false;
      if (o.button || o.slider || o.dropdown) out.push_back(o.name());
      return true;
    });
    return out;
  }
};

TEST_F(MenuWindows, EveryWindowOpenedFromTheMenuIsInFrontOfItAndTakesTheTaps) {
  OpenRoomMenu();
  const host::SceneObject* menu = Root("MenuWindow");
  ASSERT_NE(menu, nullptr);
  const std::set<std::string> before = OpenRoots();
  ASSERT_TRUE(before.count("MenuWindow"));
  int opened_any = 0;
  for (const std::string& button : ControlsUnder(*menu)) {
    OpenRoomMenu();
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

// The save's notices stand clear of the menu's title and of every control of the menu, so
// the player reads both the menu's name and what the save did.
TEST_F(MenuWindows, TheSaveNoticesCoverNeitherTheTitleNorAControl) {
  OpenRoomMenu();
  const host::SceneObject* menu = Root("MenuWindow");
  ASSERT_NE(menu, nullptr);
  std::vector<const host::SceneObject*> others;
  std::function<void(const host::SceneObject&)> walk = [&](const host::SceneObject& o) {
    if (o.name() == "MenuTitle" || o.button || o.slider || o.dropdown) others.push_back(&o);
    for (const auto& c : o.children()) walk(*c);
  };
  walk(*menu);
  ASSERT_GT(others.size(), 1U);
  for (const char* notice : {"SavedNotice", "SaveFailedNotice"}) {
    const host::SceneObject* n = menu->FindChild(notice);
    ASSERT_NE(n, nullptr) << notice;
    for (const host::SceneObject* o : others)
      EXPECT_TRUE(n->ScreenRect().intersect(o->ScreenRect()).empty()) << notice << " covers " << o->name();
  }
  Run("tap MenuSave");
  EXPECT_TRUE(menu->FindChild("SavedNotice")->active_self()) << "the save shows its notice";
}

// A tap on the menu while it is still sliding in lands on the control where the menu comes
// to rest, and is taken at once: Save saves, Hints opens the hints.
TEST_F(MenuWindows, ATapWhileTheMenuSlidesInIsTakenWhereItsControlComesToRest) {
  const struct {
    const char* control;
    const char* shown;  // what the tap brings up
  } kCases[] = {{"MenuSave", "SavedNotice"}, {"MenuHints", "HintWindow"}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.control);
    Run("flag 147 1");
    Run("flag 148 1");
    Run("load room1");
    Run("wait 3");
    Run("tap MenuButton");
    Run("wait 0.3");
    const host::SceneObject* menu = Root("MenuWindow");
    ASSERT_NE(menu, nullptr);
    const host::SceneObject* control = menu->FindChild(c.control);
    ASSERT_NE(control, nullptr);
    // Where the control stands once the menu is open at (0, 0).
    const host::Vec3 at = control->local_position();
    ASSERT_GT(menu->local_position().x, control->size().x / 2) << "the drawn control is still far from its place";
    Run("tap " + std::to_string(host::kCanvasWidth / 2 + at.x) + " " + std::to_string(host::kCanvasHeight / 2 - at.y));
    Run("wait 1");
    const host::SceneObject* shown = menu->FindChild(c.shown);
    if (shown == nullptr) shown = Root(c.shown);
    ASSERT_NE(shown, nullptr);
    EXPECT_TRUE(shown->active_self() && shown->ScreenRect().intersect(host::CanvasRect()).w > 0)
        << c.shown << " never came up";
  }
}

// Each way a window comes up in the room, and the window then in front.
TEST_F(MenuWindows, AnOpenWindowHoldsEveryTapAroundIt) {
  struct Case {
    const char* what;
    std::vector<std::string> steps;  // after the room has loaded
    const char* front;
  };
  const std::vector<std::string> menu = {"tap MenuButton", "wait 1"};
  auto with_menu = [&](std::vector<std::string> more) {
    std::vector<std::string> all = menu;
    all.insert(all.end(), more.begin(), more.end());
    return all;
  };
  const Case cases[] = {
      {"the story on a first play", {}, "StoryWindow"},
      {"how to play on a first play, once the story is closed", {"tap StoryClose", "wait 1"}, "HowtoWindow"},
      {"the menu", menu, "MenuWindow"},
      {"hints", with_menu({"tap MenuHints", "wait 1"}), "HintWindow"},
      {"links", with_menu({"tap MenuLinks", "wait 1"}), "SNSWindow"},
      {"music", with_menu({"tap MenuMusic", "wait 1"}), "BgmWindow"},
      {"the return-to-title dialog", with_menu({"tap MenuToTitle", "wait 1"}), "TitleDialog"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const bool first_play = std::string(c.front) == "StoryWindow" || std::string(c.front) == "HowtoWindow";
    // Items 6 to 10 held, so a slot that answered a tap would select its item.
    for (int n = 6; n <= 10; ++n) Run("flag " + std::to_string(n) + " 1");
    Run(std::string("flag 147 ") + (first_play ? "0" : "1"));
    Run(std::string("flag 148 ") + (first_play ? "0" : "1"));
    Run("load room1");
    Run("wait 3");
    // What the room offers with the windows shut (taken with both seen, then put back).
    std::vector<std::pair<std::string, std::pair<float, float>>> room_controls;
    if (first_play) {
      Run("flag 147 1");
      Run("flag 148 1");
      Run("load room1");
      Run("wait 3");
    }
    const nlohmann::json shut = Run("controls");
    for (const auto& ctl : shut["controls"]) {
      const auto& r = ctl["rect"];
      room_controls.push_back({ctl["name"].get<std::string>(),
                               {r[0].get<float>() + r[2].get<float>() / 2, r[1].get<float>() + r[3].get<float>() / 2}});
    }
    ASSERT_FALSE(room_controls.empty());
    if (first_play) {
      Run("flag 147 0");
      Run("flag 148 0");
      Run("load room1");
      Run("wait 3");
    }
    for (const std::string& step : c.steps) Run(step);
    const host::SceneObject* front = Root(c.front);
    ASSERT_NE(front, nullptr);
    ASSERT_EQ(front->local_position(), (host::Vec3{0, 0, 0}));

    std::vector<std::string> own = ControlsUnder(*front);
    const std::set<std::string> own_set(own.begin(), own.end());
    for (const std::string& name : Reachable())
      EXPECT_TRUE(own_set.count(name)) << name << " answers under " << c.front;

    // A tap where each room control stood changes nothing, unless it lands on one of the
    // window's own controls.
    Run("sounds");
    int tried = 0;
    for (const auto& [name, at] : room_controls) {
      if (const host::SceneObject* hit = game->engine().HitTest(at.first, at.second))
        if (own_set.count(hit->name())) continue;
      ++tried;
      const nlohmann::json before = Run("state");
      Run("tap " + std::to_string(at.first) + " " + std::to_string(at.second));
      Run("frames 2");  // a slot, Look or a window would have changed the state or played a sound by now
      EXPECT_EQ(Run("state"), before) << "a tap on " << name << " got through";
      EXPECT_TRUE(Run("sounds")["sounds"].empty()) << "a tap on " << name << " got through";
    }
    EXPECT_GE(tried, 7) << "slots 6 to 10, Look and the menu button stand around every window";
    Run("load title");
  }
}

}  // namespace
}  // namespace tobira::testing
