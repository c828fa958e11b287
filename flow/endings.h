// The ending scenes: MoveEnd (music by flag 149, the cover lifted after 6 seconds, the
// links, back to the title, the offline notice), EndSystem (music on its own object) and
// NowNetwork, which blinks the picture "on1" while the device is offline.
#pragma once

#include "host/component.h"
#include "host/registry.h"
#include "host/scene_object.h"

namespace tobira {

class MoveEnd : public host::Component {
 public:
  static constexpr const char* kTypeName = "MoveEnd";
  static constexpr double kCoverSeconds = 6.0;

  host::ObjRef Cover1;         // the cover over the ending
  host::ObjRef NetworkWindow;  // shown while the device is offline
  host::ObjRef EndBGM;         // the ending's music source

  void Start() override;
  void Update() override;

  void OnTitle();
};

class EndSystem : public host::Component {
 public:
  static constexpr const char* kTypeName = "EndSystem";
  void Start() override;
};

class NowNetwork : public host::Component {
 public:
  static constexpr const char* kTypeName = "NowNetwork";
  static constexpr const char* kIndicatorName = "on1";

  float interval = 1;  // seconds between blink steps

  void Start() override;
  // While offline, one blink step each time the clock passes nextTime. nextTime stands
  // still while online, so after a long time online it catches up one step per frame.
  void Update() override;

 private:
  double nextTime = 0;
};

// Plays `source` unless the music is off (flag 149), then it stops it.
void StartSceneMusic(host::SceneObject& source);

void RegisterEndingTypes(host::Registry& r);

}  // namespace tobira
