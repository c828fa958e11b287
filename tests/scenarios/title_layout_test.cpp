// The title with everything it can show at once: Resume offered, the loading badge still up
// and the device offline. No control lies under another, under the badge or under the
// offline notice, so each one shows whole and a tap on it lands on it.
#include <string>
#include <vector>

#include "state/resume_snapshot.h"
#include "tests/scenarios/scenario_runner.h"

namespace tobira::testing {
namespace {

struct Box {
  std::string name;
  float x, y, w, h;  // canvas, origin top-left
  [[nodiscard]] bool Overlaps(const Box& o) const {
    return x < o.x + o.w && o.x < x + w && y < o.y + o.h && o.y < y + h;
  }
};

class TitleLayout : public Scenario {
 protected:
  // A root object's box: its position is its centre, from the canvas's centre, y up.
  Box RootBox(const std::string& name) {
    for (const auto& r : game->engine().roots())
      if (r->name() == name) {
        const host::Vec3 p = r->local_position();
        const host::Vec2 s = r->size();
        return {name, 540 + p.x - s.x / 2, 960 - p.y - s.y / 2, s.x, s.y};
      }
    ADD_FAILURE() << "no root object " << name;
    return {name, 0, 0, 0, 0};
  }
};

TEST_F(TitleLayout, NoControlLiesUnderAnotherTheBadgeOrTheOfflineNotice) {
  game->engine().store().SetInt(kResumeStateKey, 1);  // a snapshot waiting: Resume is offered
  Run("offline");
  Run("load title");
  Run("frames 2");
  ASSERT_TRUE(Shown("Resume"));
  ASSERT_TRUE(Shown("NetworkNotice"));
  ASSERT_TRUE(Shown("TitleLoading"));

  std::vector<Box> boxes;
  const nlohmann::json controls = Run("controls");
  for (const auto& c : controls["controls"]) {
    const auto& r = c["rect"];
    boxes.push_back(
        {c["name"].get<std::string>(), r[0].get<float>(), r[1].get<float>(), r[2].get<float>(), r[3].get<float>()});
  }
  for (const char* name : {"NewGame", "Continue", "Resume", "PrivacyPolicy"}) {
    bool listed = false;
    for (const Box& b : boxes) listed = listed || b.name == name;
    EXPECT_TRUE(listed) << name << " can be tapped";
  }
  boxes.push_back(RootBox("TitleLoading"));
  boxes.push_back(RootBox("NetworkNotice"));
  for (std::size_t i = 0; i < boxes.size(); ++i)
    for (std::size_t j = i + 1; j < boxes.size(); ++j)
      EXPECT_FALSE(boxes[i].Overlaps(boxes[j])) << boxes[i].name << " and " << boxes[j].name << " overlap";
}

}  // namespace
}  // namespace tobira::testing
