// Scenes of the flow as the game runs them: the managers the splash keeps, then a content
// scene loaded on top, with the helpers the flow tests share.
#pragma once

#include <cmath>
#include <set>
#include <string>

#include "state/flag_manager.h"
#include "tests/support/game_fixture.h"

namespace tobira::testing {

class FlowFixture : public GameFixture {
 protected:
  // The kept managers, as the splash leaves them, then `scene` from content/scenes.
  void StartAt(const std::string& scene) {
    Load(std::string("objects:") + kManagers);
    Frames(1);
    LoadContent(scene);
    Frames(1);
    TakeSounds();
  }
  // The room's windows over the kept managers (the room's own views are not needed).
  void StartInRoomWindows() {
    Load(std::string("objects:") + kManagers + "include: [room1_windows.yaml]\n", "room1");
    Frames(1);
    TakeSounds();
  }
  // Runs frames until `seconds` have passed.
  void Seconds(double seconds) { Frames(static_cast<int>(std::lround(seconds / backend.step()))); }

  static std::set<int> SetFlags() {
    std::set<int> out;
    const auto& flags = FlagManager::Instance()->flags;
    for (std::size_t i = 0; i < flags.size(); ++i)
      if (flags[i]) out.insert(static_cast<int>(i));
    return out;
  }
  static void SetFlags(std::initializer_list<int> indices) {
    for (int i : indices) FlagManager::Instance()->flags[static_cast<std::size_t>(i)] = true;
  }
  [[nodiscard]] host::Vec3 Pos(const std::string& name) { return Obj(name).local_position(); }
};

}  // namespace tobira::testing
