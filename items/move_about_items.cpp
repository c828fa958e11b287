/*
 * Picks the close-up that fits an item's present state and moves the strip to it. One constant
 * table maps flag conditions to strip indices; OpenItem searches it for a given item and passes
 * the index to ShowCloseup, while CloseupToInspect searches the same table without moving
 * anything. Both read the flags afresh on each call, so no result is kept between calls.
 */
#include "items/move_about_items.h"

#include "items/closeups.h"
#include "state/flag_condition.h"
#include "state/flag_table.h"

namespace tobira {

namespace {

// The close-up choice when inspecting item N: rows tested top to bottom, the first whose
// flags match is shown. Every row needs item N selected (flag 10+N).
struct InspectRow {
  int item;
  // The first flag list must be set and the second clear.
  When when;
  int closeup;  // strip index
};

// Rows of one item exclude each other through their clear lists, so a later state doesn't also
// match an earlier row. With item 2 selected, taken and changed once, the first row fails on
// kItem2FirstChange, the second matches, and the index is 3 + 2 - 1 = 4. A new state needs its
// flag added to the clear list of the rows before it, or the earlier close-up still wins.
constexpr InspectRow kInspectRows[] = {
    {.item = 1,
     .when = {Flags(ItemSelected(1), kItem1Taken), Flags(kItem1SecondForm, kItem1ThirdForm)},
     .closeup = CloseupIndex(1, 1)},
    {.item = 1,
     .when = {Flags(ItemSelected(1), kItem1Taken, kItem1SecondForm), Flags(kItem1ThirdForm)},
     .closeup = CloseupIndex(1, 2)},
    {.item = 1,
     .when = {Flags(ItemSelected(1), kItem1Taken, kItem1SecondForm, kItem1ThirdForm), {}},
     .closeup = CloseupIndex(1, 3)},
    {.item = 2,
     .when = {Flags(ItemSelected(2), kItem2Taken), Flags(kItem2FirstChange, kItem2SecondChange)},
     .closeup = CloseupIndex(2, 1)},
    {.item = 2,
     .when = {Flags(ItemSelected(2), kItem2Taken, kItem2FirstChange), Flags(kItem2SecondChange)},
     .closeup = CloseupIndex(2, 2)},
    {.item = 2,
     .when = {Flags(ItemSelected(2), kItem2Taken, kItem2FirstChange, kItem2SecondChange), {}},
     .closeup = CloseupIndex(2, 3)},
    {.item = 3, .when = {Flags(ItemSelected(3), kItem3Taken), {}}, .closeup = CloseupIndex(3, 1)},
    // Item 4 by its pieces: exactly one taken, then both.
    {.item = 4,
     .when = {Flags(ItemSelected(4), kItem4FirstPart), Flags(kItem4SecondPart)},
     .closeup = CloseupIndex(4, 1)},
    {.item = 4,
     .when = {Flags(ItemSelected(4), kItem4SecondPart), Flags(kItem4FirstPart)},
     .closeup = CloseupIndex(4, 1)},
    {.item = 4, .when = {Flags(ItemSelected(4), kItem4FirstPart, kItem4SecondPart), {}}, .closeup = CloseupIndex(4, 2)},
    {.item = 5, .when = {Flags(ItemSelected(5), kItem5Taken), {}}, .closeup = CloseupIndex(5, 1)},
    {.item = 6, .when = {Flags(ItemSelected(6), kItem6Taken), {}}, .closeup = CloseupIndex(6, 1)},
    {.item = 7, .when = {Flags(ItemSelected(7), kItem7Taken), Flags(kItem7SecondForm)}, .closeup = CloseupIndex(7, 1)},
    {.item = 7, .when = {Flags(ItemSelected(7), kItem7Taken, kItem7SecondForm), {}}, .closeup = CloseupIndex(7, 2)},
    {.item = 8, .when = {Flags(ItemSelected(8), kItem8Taken), {}}, .closeup = CloseupIndex(8, 1)},
    {.item = 9, .when = {Flags(ItemSelected(9), kItem9Taken), Flags(kItem9SecondForm)}, .closeup = CloseupIndex(9, 1)},
    {.item = 9, .when = {Flags(ItemSelected(9), kItem9Taken, kItem9SecondForm), {}}, .closeup = CloseupIndex(9, 2)},
    {.item = 10,
     .when = {Flags(ItemSelected(10), kItem10Taken), Flags(kItem10SecondForm)},
     .closeup = CloseupIndex(10, 1)},
    {.item = 10,
     .when = {Flags(ItemSelected(10), kItem10Taken, kItem10SecondForm), {}},
     .closeup = CloseupIndex(10, 2)},
};

}  // namespace

// Checks no flags and no range; k = 4 puts the strip at x = 10000.
void MoveAboutItems::ShowCloseup(int k) { PanelItems->SetLocalPosition({kCloseupPitch * static_cast<float>(k), 0, 0}); }

void MoveAboutItems::OpenItem(int n) {
  for (const InspectRow& row : kInspectRows) {
    // An item that is not selected matches no row, so the strip stays where it is.
    if (row.item != n || !Holds(row.when)) continue;
    ShowCloseup(row.closeup);
    return;
  }
}

// Gives the same close-up as OpenItem for the selected item, because both take the first match in
// table order. It relies on at most one item being selected, which ItemWaku::SelectSlot ensures;
// with two, the lower-numbered item's row would be found first.
int CloseupToInspect() {
  // Every row needs its item selected, so the first that holds is the selected item's.
  for (const InspectRow& row : kInspectRows)
    if (Holds(row.when)) return row.closeup;
  // Nothing is selected, or the selected item's flags fit no row. 0 can't stand for this, as it is
  // the index of ITEM1_1.
  return -1;
}

void RegisterMoveAboutItems(host::Registry& r) {
  auto b = r.Register<MoveAboutItems>(MoveAboutItems::kTypeName,
                                      "inspecting the selected item: the close-up of its present state");
  b.field("PanelItems", &MoveAboutItems::PanelItems, "the item close-up strip");
  for (int n = 1; n <= 10; ++n)
    b.op_fn(
        "OpenItem" + std::to_string(n), [n](MoveAboutItems& m) { m.OpenItem(n); },
        "inspect item " + std::to_string(n) + " while it is selected");
  // These operations place the strip directly, whatever the flags say, unlike the OpenItem ones. k
  // is captured by value because the operation outlives this callback.
  ForEachCloseup([&](int k, const std::string& name) {
    b.op_fn(
        name, [k](MoveAboutItems& m) { m.ShowCloseup(k); }, "show close-up " + name);
  });
  b.uses({"FlagManager"});
}

}  // namespace tobira
