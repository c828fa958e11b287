// Keeps the room for a later run when the phone may end this one: when the app goes to the
// background and when the run ends, the room's flags, stage, close-up and selection are
// written as the resume snapshot; when the room opens after the title's Resume, they are
// put back in place. The player's save is never touched.
#pragma once

#include "host/component.h"
#include "host/registry.h"
#include "state/resume_snapshot.h"

namespace tobira {

class RoomResume : public host::Component {
 public:
  static constexpr const char* kTypeName = "RoomResume";

  // After the room's own start (this component comes after Moves and ItemWaku in the scene).
  void Start() override;
  void OnApplicationPause(bool paused) override;
  void OnApplicationQuit() override;

 private:
  void Keep();
};

// Where the room stands now: the strips rounded to their nearest whole view, the first
// selected item.
[[nodiscard]] RoomPlace CurrentPlace(const host::Engine& engine);

void RegisterRoomResume(host::Registry& r);

}  // namespace tobira
