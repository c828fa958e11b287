// The room's answer to a tap that changes nothing the player can see: a short line near
// the spot, in the player's language, and a sound when the tap played none. A spot that can
// refuse carries one or more Remark components (the first whose flags hold is said) and
// binds Remark.Refused after its rule; the scene's one Remarks shows the line. A remark never
// writes a flag: it only compares what the tap left with what the frame before showed.
#pragma once

#include <string>
#include <vector>

#include "host/component.h"
#include "host/registry.h"
#include "host/routine.h"
#include "host/scene_object.h"

namespace tobira {

// One line a spot can say, while every flag of `set` is set and every one of `clear` clear,
// and, when `lock` names a lock's type, while that lock's wheels show its code.
class Remark : public host::Component {
 public:
  static constexpr const char* kTypeName = "Remark";
  std::string text;  // English, and every language without its own line
  std::string JapaneseText;
  std::string koreanText;
  std::string ChineseText;  // Traditional Chinese
  std::vector<int> set;
  std::vector<int> clear;
  std::string lock;                 // "Kivabox1Answer": said only while its wheels show the right code
  std::vector<host::ObjRef> shake;  // pictures that shake as the line is said (a lock's wheels)

  // Bound after the spot's rule: says this object's first remark that holds, if the tap
  // changed nothing.
  void Refused();
  [[nodiscard]] bool Holds() const;
  [[nodiscard]] const std::string& InLanguage() const;
};

class Remarks : public host::Component {
 public:
  static constexpr const char* kTypeName = "Remarks";
  static constexpr int kSound = 16;        // the room's "refused" sound
  static constexpr double kSeconds = 2.5;  // how long a line stays
  host::ObjRef Bubble;                     // shown while a line is said; carries the text label

  void Start() override;
  // Keeps what the frame showed, so a tap's refusal can be told from its effect; hides the
  // line once its time is up or the view has changed.
  void Update() override;
  // Whether anything a player sees changed since the last frame: a flag (the selection
  // aside), the room strip or the close-up strip.
  [[nodiscard]] bool Changed() const;
  [[nodiscard]] bool SoundPlayed() const;
  void Say(const Remark& r, const host::SceneObject& spot);

  [[nodiscard]] bool showing() const { return Bubble && Bubble->active_self(); }
  [[nodiscard]] std::string text() const;

 private:
  void Snapshot();
  host::Routine Shake(std::vector<host::ObjRef> objects);

  host::ObjRef rooms_, items_;  // the two strips, from the room's Moves
  std::vector<bool> flags_;
  float rooms_x_ = 0, items_x_ = 0;
  std::size_t sounds_ = 0;
  double until_ = -1;
  std::vector<std::pair<host::ObjRef, host::Vec3>> shaking_;
};

void RegisterRemarkTypes(host::Registry& r);

}  // namespace tobira
