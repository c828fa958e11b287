// The room controller: the room view strip with its 125 stages, the close-up strip, and
// every room rule as a named operation. The stage placements live here; the navigation,
// pickup and use rules and the close-up placements beside them (rooms/); the save and the
// ending triggers with the scene flow, which adds them to this registration (flow/).
#pragma once

#include <array>
#include <optional>

#include "host/component.h"
#include "host/registry.h"
#include "host/scene_object.h"
#include "items/closeups.h"

namespace tobira {

class Moves : public host::Component {
 public:
  static constexpr const char* kTypeName = "Moves";
  static constexpr int kStages = 125;
  static constexpr float kStagePitch = 2500.0F;
  static constexpr int kCloseups = kCloseupCount;
  static constexpr float kCloseupPitch = tobira::kCloseupPitch;
  static constexpr float kCloseupClosedX = tobira::kCloseupClosedX;

  host::ObjRef PanelRooms;            // the room view strip
  host::ObjRef PanelItems;            // the item close-up strip
  std::array<host::ObjRef, 10> Waku;  // Waku1..Waku10: the slots' selection frames

  // Stage N (1..125): the strip at (-2500*(N-1), 0, 0), at once.
  void ShowStage(int n);
  // Close-up k (0..40): the close-up strip at (2500*k, 0, 0), at once.
  void ShowCloseup(int k);
  // The frame of slot N (1..10).
  host::ObjRef& WakuOf(int n) { return Waku[static_cast<std::size_t>(n - 1)]; }

  // Every frame, names to the engine the stages and close-ups that the controls in view
  // would show if tapped now (rooms/expected_views.cpp), so the window rasterises them ahead.
  void Start() override;
  void Update() override;

 private:
  std::array<host::ObjRef, kStages> stages_;      // Stage001..Stage125 on the view strip
  std::array<host::ObjRef, kCloseups> closeups_;  // the close-ups in strip order
  std::array<host::ObjRef, 10> icons_;            // Item1..Item10: each item's icon in the bar
};

// The strip position that shows stage N, shared by every component that places the strip.
inline host::Vec3 StagePosition(int n) { return {-Moves::kStagePitch * static_cast<float>(n - 1), 0, 0}; }
void PlaceStage(host::ObjRef& strip, int n);

// "STAGE001".."STAGE125"
std::string StageOpName(int n);

// The place a strip position shows: stage N (1..125) for the room strip's x, close-up k
// (0..40) for the close-up strip's x; nothing between two places or past either end.
std::optional<int> StageAt(float rooms_x);
std::optional<int> CloseupAt(float items_x);

// Parts of the Moves registration block, each in the file of its rules.
void RegisterNavigationRules(host::TypeBuilder<Moves>& moves);  // rooms/navigation.cpp
void RegisterItemRules(host::TypeBuilder<Moves>& moves);        // rooms/moves_items.cpp

}  // namespace tobira
