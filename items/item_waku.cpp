/*
 * Turns clicks on the inventory slots into changes of the selection flags and of the frames that
 * show them. ToggleSlot decides from the flags and hands over to SelectSlot or DeselectSlot, which
 * change flag and frame together so that the two agree. Start and ITEM_CLOSE both leave nothing
 * selected, and RegisterItemWaku binds the slots and frames to the names a scene uses.
 */
#include "items/item_waku.h"

#include <cstdio>

#include "audio/audio_manager.h"
#include "items/closeups.h"
#include "state/flag_table.h"
#include "state/flags.h"

namespace tobira {

std::string SlotOpName(int n) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "ITEM%02dwaku", n);
  return buf;
}

void ItemWaku::ClearSelection() {
  for (int n = 1; n <= kSlots; ++n) ClearFlag(kSelected + n);
  for (int n = 1; n <= kSlots; ++n) WakuOf(n)->SetActive(false);
}

void ItemWaku::Start() { ClearSelection(); }

void ItemWaku::ToggleSlot(int n) {
  // A slot whose item is not held, or is already used up, ignores the click without a sound.
  const bool available = Flag(kHeld + n) && !Flag(kUsedUp + n);
  if (!available) return;
  const bool selected = Flag(kSelected + n);
  if (n != 1) PlaySE(kSlotSound);
  if (selected)
    DeselectSlot(n);
  else
    SelectSlot(n);
}

void ItemWaku::SelectSlot(int n) {
  // Writing all ten flags also clears the previous choice: n = 3 sets flag 13 and clears 11, 12
  // and 14 to 20.
  for (int i = 1; i <= kSlots; ++i) WriteFlag(kSelected + i, i == n);
  for (int i = 1; i <= kSlots; ++i) WakuOf(i)->SetActive(i == n);
}

void ItemWaku::DeselectSlot(int n) {
  ClearFlag(kSelected + n);
  WakuOf(n)->SetActive(false);
}

void ItemWaku::ITEM_CLOSE() {
  PlaySE(kSlotSound);
  PanelItems->SetLocalPosition({kCloseupClosedX, 0, 0});
  ClearSelection();
}

void RegisterItemWaku(host::Registry& r) {
  auto b = r.Register<ItemWaku>(ItemWaku::kTypeName, "the inventory bar: ten slots and the selected one's frame");
  for (int n = 1; n <= ItemWaku::kSlots; ++n) {
    // Names count from 1 and the array from 0, so "Waku1" fills Waku[0].
    b.field_fn<host::ObjRef>(
        "Waku" + std::to_string(n), host::FieldKind::Object,
        [n](ItemWaku& w, const host::ObjRef& v) { w.Waku[static_cast<std::size_t>(n - 1)] = v; },
        "the frame shown while item " + std::to_string(n) + " is selected");
    b.op_fn(
        SlotOpName(n), [n](ItemWaku& w) { w.ToggleSlot(n); },
        "slot " + std::to_string(n) + ": select or deselect item " + std::to_string(n) +
            (n == 1 ? " (silent)" : " (sound 8)"));
  }
  b.field("PanelItems", &ItemWaku::PanelItems, "the item close-up strip, closed by ITEM_CLOSE");
  b.op("ITEM_CLOSE", &ItemWaku::ITEM_CLOSE, "close the close-up and deselect (sound 8)");
  b.uses({"FlagManager", AudioManager::kTypeName});
}

}  // namespace tobira
