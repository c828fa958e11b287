// The inventory bar: ten fixed slots, one per item, and the frame that marks the selected
// one. Held, selected and used up live in flags N, 10+N and 20+N; ItemWaku keeps no state
// of its own. It also closes the close-up view, which ends any selection.
#pragma once

#include <array>

#include "host/component.h"
#include "host/registry.h"
#include "host/scene_object.h"

namespace tobira {

class ItemWaku : public host::Component {
 public:
  static constexpr const char* kTypeName = "ItemWaku";
  static constexpr int kSlots = 10;
  static constexpr int kSlotSound = 8;  // slots 2..10 click; slot 1 is silent

  std::array<host::ObjRef, kSlots> Waku;  // Waku1..Waku10
  host::ObjRef PanelItems;                // the close-up strip

  // Scene start: every frame hidden, flags 11..20 cleared.
  void Start() override;
  // ITEM01waku..ITEM10waku: an available slot toggles between selected and not.
  void ToggleSlot(int n);
  // ITEM01wakuON..: slot N selected, every other slot not.
  void SelectSlot(int n);
  // ITEM01wakuOFF..: slot N no longer selected.
  void DeselectSlot(int n);
  // ITEM_CLOSE: sound 8, the close-up strip closed, nothing selected.
  void ITEM_CLOSE();

 private:
  host::ObjRef& WakuOf(int n) { return Waku[static_cast<std::size_t>(n - 1)]; }
  void ClearSelection();
};

// "ITEM01waku".."ITEM10waku"
std::string SlotOpName(int n);

void RegisterItemWaku(host::Registry& r);

}  // namespace tobira
