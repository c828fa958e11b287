// Inspecting the selected item: OpenItem1..OpenItem10 show the close-up of the item's
// current state, and the 41 placements of the close-up strip, on its own strip reference.
#pragma once

#include "host/component.h"
#include "host/registry.h"
#include "host/scene_object.h"

namespace tobira {

class MoveAboutItems : public host::Component {
 public:
  static constexpr const char* kTypeName = "MoveAboutItems";

  host::ObjRef PanelItems;  // the close-up strip

  // Close-up k (0..40): the strip at (2500*k, 0, 0), at once.
  void ShowCloseup(int k);
  // OpenItemN: the first matching row of item N's close-up choice, or nothing.
  void OpenItem(int n);
};

// The close-up "Look" would open now (the selected item's), or -1.
int CloseupToInspect();

void RegisterMoveAboutItems(host::Registry& r);

}  // namespace tobira
