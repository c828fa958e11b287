#include "items/move_about_items.h"

#include "items/closeups.h"
#include "state/flag_condition.h"

namespace tobira {

namespace {

// The close-up choice when inspecting item N: rows tested top to bottom, the first whose
// flags match is shown. Every row needs item N selected (flag 10+N).
struct InspectRow {
  int item;
  When when;
  int closeup;  // strip index
};

constexpr InspectRow kInspectRows[] = {
    {.item = 1, .when = {Flags(11, 78), Flags(79, 80)}, .closeup = CloseupIndex(1, 1)},
    {.item = 1, .when = {Flags(11, 78, 79), Flags(80)}, .closeup = CloseupIndex(1, 2)},
    {.item = 1, .when = {Flags(11, 78, 79, 80), {}}, .closeup = CloseupIndex(1, 3)},
    {.item = 2, .when = {Flags(12, 81), Flags(82, 104)}, .closeup = CloseupIndex(2, 1)},
    {.item = 2, .when = {Flags(12, 81, 82), Flags(104)}, .closeup = CloseupIndex(2, 2)},
    {.item = 2, .when = {Flags(12, 81, 82, 104), {}}, .closeup = CloseupIndex(2, 3)},
    {.item = 3, .when = {Flags(13, 83), {}}, .closeup = CloseupIndex(3, 1)},
    // Item 4 by its pieces: exactly one taken, then both.
    {.item = 4, .when = {Flags(14, 84), Flags(85)}, .closeup = CloseupIndex(4, 1)},
    {.item = 4, .when = {Flags(14, 85), Flags(84)}, .closeup = CloseupIndex(4, 1)},
    {.item = 4, .when = {Flags(14, 84, 85), {}}, .closeup = CloseupIndex(4, 2)},
    {.item = 5, .when = {Flags(15, 86), {}}, .closeup = CloseupIndex(5, 1)},
    {.item = 6, .when = {Flags(16, 87), {}}, .closeup = CloseupIndex(6, 1)},
    {.item = 7, .when = {Flags(17, 88), Flags(89)}, .closeup = CloseupIndex(7, 1)},
    {.item = 7, .when = {Flags(17, 88, 89), {}}, .closeup = CloseupIndex(7, 2)},
    {.item = 8, .when = {Flags(18, 90), {}}, .closeup = CloseupIndex(8, 1)},
    {.item = 9, .when = {Flags(19, 91), Flags(92)}, .closeup = CloseupIndex(9, 1)},
    {.item = 9, .when = {Flags(19, 91, 92), {}}, .closeup = CloseupIndex(9, 2)},
    {.item = 10, .when = {Flags(20, 93), Flags(94)}, .closeup = CloseupIndex(10, 1)},
    {.item = 10, .when = {Flags(20, 93, 94), {}}, .closeup = CloseupIndex(10, 2)},
};

}  // namespace

void MoveAboutItems::ShowCloseup(int k) {
  PanelItems->SetLocalPosition({kCloseupPitch * static_cast<float>(k), 0, 0});
}

void MoveAboutItems::OpenItem(int n) {
  for (const InspectRow& row : kInspectRows) {
    if (row.item != n || !Holds(row.when)) continue;
    ShowCloseup(row.closeup);
    return;
  }
}

int CloseupToInspect() {
  // Every row needs its item selected, so the first that holds is the selected item's.
  for (const InspectRow& row : kInspectRows)
    if (Holds(row.when)) return row.closeup;
  return -1;
}

void RegisterMoveAboutItems(host::Registry& r) {
  auto b = r.Register<MoveAboutItems>(MoveAboutItems::kTypeName);
  b.field("PanelItems", &MoveAboutItems::PanelItems);
  for (int n = 1; n <= 10; ++n)
    b.op_fn(
        "OpenItem" + std::to_string(n), [n](MoveAboutItems& m) { m.OpenItem(n); },
        "inspect item " + std::to_string(n) + " while it is selected");
  ForEachCloseup([&](int k, const std::string& name) {
    b.op_fn(
        name, [k](MoveAboutItems& m) { m.ShowCloseup(k); }, "show close-up " + name);
  });
  b.uses({"FlagManager"});
}

}  // namespace tobira
