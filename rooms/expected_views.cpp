// What a tap may show next. Every frame the room controller names to the engine the
// close-up "Look" would open, and for the controls of the close-up and the stage in view,
// the stage and close-up each would show if tapped now: a placement ("STAGE008", "ITEM3_2")
// or the branch of a room rule that holds at this moment, and for a pickup the item's icon
// in the bar. The window makes their pictures ahead, so a view seen for the first time is
// drawn in the frame of the tap.
#include <cmath>
#include <cstdio>
#include <map>
#include <string>

#include "host/engine.h"
#include "items/closeups.h"
#include "items/move_about_items.h"
#include "rooms/moves.h"
#include "rooms/rule_table.h"

namespace tobira {

namespace {

struct Shown {
  int stage = 0;     // 1..125, or 0
  int closeup = -1;  // 0..40, or -1
  int item = 0;      // 1..10: a pickup puts this item's icon in the bar; 0: none
};

// What an operation's name says it shows: a placement's view, or the rule whose holding
// branch decides it.
struct Target {
  Shown placement;
  const Rule* rule = nullptr;
  bool pickup = false;  // the rule puts an item in the bar
};

Target Resolve(const std::string& op) {
  Target t;
  int a = 0;
  int b = 0;
  char tail = 0;
  if (std::sscanf(op.c_str(), "STAGE%3d%c", &a, &tail) == 1 && a >= 1 && a <= Moves::kStages) {
    t.placement.stage = a;
  } else if (std::sscanf(op.c_str(), "ITEM%d_%d%c", &a, &b, &tail) == 2 && a >= 1 && a <= 10 && b >= 1 &&
             b <= kCloseupsOfItem[static_cast<std::size_t>(a - 1)]) {
    t.placement.closeup = CloseupIndex(a, b);
  } else {
    for (const auto& table : {NavigationRules(), PickupRules(), UseRules()})
      for (const Rule& r : table)
        if (op == r.name) {
          t.rule = &r;
          t.pickup = table.data() == PickupRules().data();
        }
  }
  return t;
}

Shown ShownBy(const std::string& op) {
  // Names are read once; every frame after that only looks its answer up.
  static auto* const resolved = new std::map<std::string, Target, std::less<>>;
  auto it = resolved->find(op);
  if (it == resolved->end()) it = resolved->emplace(op, Resolve(op)).first;
  if (!it->second.rule) return it->second.placement;
  Shown shown;
  const BranchList& branches = it->second.rule->branches;
  for (std::uint8_t i = 0; i < branches.count; ++i) {
    if (!Holds(branches.branch[i].when)) continue;
    const StepList& steps = branches.branch[i].steps;
    for (std::uint8_t j = 0; j < steps.count; ++j) {
      if (steps.step[j].kind == Step::Kind::Stage) shown.stage = steps.step[j].value;
      if (steps.step[j].kind == Step::Kind::Closeup) shown.closeup = steps.step[j].value;
    }
    if (it->second.pickup && shown.closeup >= 0) shown.item = ItemOfCloseup(shown.closeup);
    break;
  }
  return shown;
}

}  // namespace

void Moves::Start() {
  // Found once by name: the strips hold their views in placement order, not by number.
  auto index = [](host::SceneObject* strip, auto&& place) {
    if (!strip) return;
    for (const auto& child : strip->children()) place(*child);
  };
  index(PanelRooms.get(), [&](host::SceneObject& o) {
    int n = 0;
    if (std::sscanf(o.name().c_str(), "Stage%d", &n) == 1 && n >= 1 && n <= kStages)
      stages_[static_cast<std::size_t>(n - 1)] = host::ObjRef(o.handle());
  });
  index(PanelItems.get(), [&](host::SceneObject& o) {
    int i = 0;
    int j = 0;
    if (std::sscanf(o.name().c_str(), "Closeup%d_%d", &i, &j) == 2 && i >= 1 && i <= 10 && j >= 1 &&
        j <= kCloseupsOfItem[static_cast<std::size_t>(i - 1)])
      closeups_[static_cast<std::size_t>(CloseupIndex(i, j))] = host::ObjRef(o.handle());
  });
  // Item n's icon waits, hidden, in slot n of the bar (Find sees only what is shown).
  for (int item = 1; item <= 10; ++item)
    if (host::SceneObject* slot = engine().Find("Slot" + std::to_string(item)))
      if (host::SceneObject* icon = slot->FindChild("Item" + std::to_string(item)))
        icons_[static_cast<std::size_t>(item - 1)] = host::ObjRef(icon->handle());
}

void Moves::Update() {
  host::SceneObject* rooms = PanelRooms.get();
  host::SceneObject* items = PanelItems.get();
  if (!rooms || !items) return;
  auto expect = [&](const Shown& shown) {
    if (shown.stage >= 1)
      if (host::SceneObject* s = stages_[static_cast<std::size_t>(shown.stage - 1)].get()) engine().ExpectSoon(*s);
    if (shown.closeup >= 0)
      if (host::SceneObject* c = closeups_[static_cast<std::size_t>(shown.closeup)].get()) engine().ExpectSoon(*c);
    // Hidden until the item is taken: named all the same, for its pictures to be ready.
    if (shown.item >= 1)
      if (host::SceneObject* i = icons_[static_cast<std::size_t>(shown.item - 1)].get()) engine().ExpectSoon(*i);
  };
  // An item lying in view is the likeliest tap of all: pickups first, then the rest.
  auto controls_of = [&](host::SceneObject* view) {
    if (!view || !view->active_self()) return;
    for (const bool pickups : {true, false})
      for (const auto& control : view->children()) {
        if (!control->active_self() || !control->button) continue;
        for (const host::Binding& b : control->button->on_click) {
          const Shown shown = ShownBy(b.op);
          if ((shown.item >= 1) == pickups) expect(shown);
        }
      }
  };
  // Most likely first: "Look" on the selected item, then the open close-up's controls (it
  // covers the stage), then the stage's.
  expect({.closeup = CloseupToInspect()});
  const int open = static_cast<int>(std::lround(items->local_position().x / kCloseupPitch));
  if (open >= 0 && open < kCloseups) controls_of(closeups_[static_cast<std::size_t>(open)].get());
  const int stage = static_cast<int>(std::lround(-rooms->local_position().x / kStagePitch)) + 1;
  if (stage >= 1 && stage <= kStages) controls_of(stages_[static_cast<std::size_t>(stage - 1)].get());
}

}  // namespace tobira
