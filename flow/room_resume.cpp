/*
 * Converts between the live room and a RoomPlace. CurrentPlace reads the strip positions and
 * selection flags, Keep writes the result as a snapshot on pause and quit, and Start replays a
 * taken snapshot through Moves and ItemWaku, which must therefore be ready first.
 */
#include "flow/room_resume.h"

#include <algorithm>
#include <cmath>

#include "host/engine.h"
#include "items/item_waku.h"
#include "rooms/moves.h"
#include "state/flag_table.h"
#include "state/flags.h"

namespace tobira {

namespace {
// Rounds to the nearest whole view, so a strip caught at 1.9 pitches counts as 2.
int NearestIndex(float x, float pitch) { return static_cast<int>(std::lround(x / pitch)); }
}  // namespace

RoomPlace CurrentPlace(const host::Engine& engine) {
  RoomPlace place;
  if (auto* moves = engine.FindFirst<Moves>()) {
    // The strip's x runs negative as stages advance: minus two pitches gives index 2, stage 3,
    // clamped to the valid stages.
    if (auto* rooms = moves->PanelRooms.get())
      place.stage = std::clamp(NearestIndex(-rooms->local_position().x, Moves::kStagePitch) + 1, 1, Moves::kStages);
    if (auto* items = moves->PanelItems.get()) {
      const int k = NearestIndex(items->local_position().x, Moves::kCloseupPitch);
      // Outside the close-up range means none is open, and Start then skips ShowCloseup.
      place.closeup = k >= 0 && k < Moves::kCloseups ? k : -1;
    }
  }
  // Stops at the first selected slot; 0 stands for no selection.
  for (int n = 1; n <= ItemWaku::kSlots && place.selected == 0; ++n)
    if (Flag(kSelected + n)) place.selected = n;
  return place;
}

void RoomResume::Start() {
  RoomPlace place;
  if (!PlaceTakenSnapshot(engine().store(), engine().log(), place)) return;
  if (auto* moves = engine().FindFirst<Moves>()) {
    moves->ShowStage(place.stage);
    if (place.closeup >= 0) moves->ShowCloseup(place.closeup);
  }
  // A selection only of an item still held, as a tap on its slot would make it.
  const int n = place.selected;
  if (auto* waku = engine().FindFirst<ItemWaku>(); waku && n > 0 && Flag(kHeld + n) && !Flag(kUsedUp + n))
    waku->SelectSlot(n);
}

void RoomResume::OnApplicationPause(bool paused) {
  if (paused) Keep();
}

void RoomResume::OnApplicationQuit() { Keep(); }

void RoomResume::Keep() { WriteResumeSnapshot(engine().store(), CurrentPlace(engine())); }

void RegisterRoomResume(host::Registry& r) {
  r.Register<RoomResume>(RoomResume::kTypeName, "keeps the room for a later run when the phone may end this one")
      .uses({"FlagManager"});
}

}  // namespace tobira
