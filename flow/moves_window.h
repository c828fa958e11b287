// The room's windows: story, how to play, menu (with save and its saved notice), the
// links window and hints. Opens and closes them, remembers in flags 147 and 148 that the
// story and how-to-play have been seen, saves on request, opens the link pages, and keeps
// the offline notice and flag 0 up to date every frame.
#pragma once

#include "host/component.h"
#include "host/registry.h"
#include "host/scene_object.h"

namespace tobira {

class MovesWindow : public host::Component {
 public:
  static constexpr const char* kTypeName = "MovesWindow";
  static constexpr float kMoveSeconds = 0.8F;
  static constexpr int kWindowSound = 8;
  static constexpr int kSavedSound = 0;

  host::ObjRef storywindow;
  host::ObjRef seikou;      // the saved notice
  host::ObjRef savefailed;  // the could-not-save notice: a child for each reason, shown alone
  host::ObjRef Howto;
  host::ObjRef Menuwindow;
  host::ObjRef NetworkWindow;
  host::ObjRef SNSwindow;
  host::ObjRef HintWindow;

  // Silent placements: the offline and saved notices hidden; story and how-to-play open
  // at once until each has been closed once.
  void Start() override;
  void Update() override;

  // Every game flag into the store, committed at once; once they have landed, sound 0 and
  // the saved notice. A save that does not land shows why instead, silently, and its
  // writes wait for the next frame's commit.
  void Save();
};

void RegisterMovesWindow(host::Registry& r);

}  // namespace tobira
