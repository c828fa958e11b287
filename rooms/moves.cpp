/*
 * Places the two strips of the room and registers the operations that do so. A stage or close-up
 * is shown by sliding its strip, and StageAt() and CloseupAt() turn a strip position back into a
 * number. RegisterRoomTypes() then hangs the stages, the rule tables and the remark types on one
 * registry.
 */
#include "rooms/moves.h"

#include "rooms/register.h"
#include "rooms/remarks.h"

#include <cmath>
#include <cstdio>
#include <string>

namespace tobira {

// Three zero-padded digits, so 8 gives "STAGE008", the shape Resolve() reads back.
std::string StageOpName(int n) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "STAGE%03d", n);
  return buf;
}

namespace {
// Whole place i of a strip with this pitch at x (within a small tolerance) when 0 <= i < count.
std::optional<int> PlaceAt(float x, float pitch, int count) {
  // With pitch 2500, x = 5000 gives place 2, which StageAt() reports as stage 3; the tolerance of
  // 1e-4 of a pitch is 0.25 units.
  const double k = static_cast<double>(x) / static_cast<double>(pitch);
  const double r = std::round(k);
  if (std::abs(k - r) > 1e-4 || r < 0 || r >= count) return std::nullopt;
  return static_cast<int>(r);
}
}  // namespace

std::optional<int> StageAt(float rooms_x) {
  const auto i = PlaceAt(-rooms_x, Moves::kStagePitch, Moves::kStages);
  return i ? std::optional<int>(*i + 1) : std::nullopt;
}

std::optional<int> CloseupAt(float items_x) { return PlaceAt(items_x, Moves::kCloseupPitch, Moves::kCloseups); }

void PlaceStage(host::ObjRef& strip, int n) { strip->SetLocalPosition(StagePosition(n)); }

void Moves::ShowStage(int n) { PlaceStage(PanelRooms, n); }

void Moves::ShowCloseup(int k) { PanelItems->SetLocalPosition({kCloseupPitch * static_cast<float>(k), 0, 0}); }

void RegisterRoomTypes(host::Registry& r) {
  auto moves = r.Register<Moves>(Moves::kTypeName, "the room controller: its stages, close-ups and every room rule");
  moves.field("PanelRooms", &Moves::PanelRooms, "the room view strip of 125 stages")
      .field("PanelItems", &Moves::PanelItems, "the item close-up strip");
  // The lambdas outlive this loop, so each captures its own n by value.
  for (int n = 1; n <= 10; ++n)
    moves.field_fn<host::ObjRef>(
        "Waku" + std::to_string(n), host::FieldKind::Object, [n](Moves& m, const host::ObjRef& v) { m.WakuOf(n) = v; },
        "the selection frame of slot " + std::to_string(n) + ", hidden when its item is used up");
  for (int n = 1; n <= Moves::kStages; ++n)
    moves.op_fn(
        StageOpName(n), [n](Moves& m) { m.ShowStage(n); }, "show stage " + std::to_string(n));
  RegisterNavigationRules(moves);
  RegisterItemRules(moves);
  RegisterRemarkTypes(r);
}

}  // namespace tobira
