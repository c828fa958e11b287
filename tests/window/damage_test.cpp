// What a frame draws again: nothing on a still screen, the old and new places of what
// moved or changed, everything when the list itself changed shape.
#include <gtest/gtest.h>

#include "platform/sdl/damage.h"

namespace platform {
namespace {

// Feeds display lists to a DamageTracker one after another and checks the area it returns:
// nothing, one rectangle round the change, or the whole canvas. The tracker compares each list
// with the one from the call before, so every case needs a first update as its baseline. Lists are
// built from picture items that differ in one property at a time.
const std::string kDoor = "door.svg";
const std::string kOpenDoor = "door_open.svg";
const std::string kBackground = "standin:";

// The item points at its picture's name, so the name must outlive it: pass a constant.

host::DrawItem PictureAt(host::Rect r, const std::string& picture = kDoor) {
  host::DrawItem it;
  it.kind = host::DrawItem::Kind::Picture;
  it.rect = r;
  // Clipped to the whole canvas, so the clip cuts nothing until a case narrows it.
  it.clip = host::CanvasRect();
  it.picture = &picture;
  return it;
}

host::DisplayList List(std::vector<host::DrawItem> items) { return host::DisplayList{std::move(items)}; }

TEST(Damage, RedrawsOnlyWhatChanged) {
  // The same in both lists; if it were counted as changed, its full-canvas rectangle would swallow
  // the smaller areas expected below.
  const host::DrawItem background = PictureAt(host::CanvasRect(), kBackground);
  const host::DrawItem door = PictureAt({100, 100, 200, 200});
  // Expected areas join the old and new places: a door moved from x 100..300 to 150..350 gives x
  // 100, width 250.
  struct Case {
    const char* what;
    host::DrawItem next;
    std::optional<host::Rect> damage;
  } const cases[] = {
      {"nothing changed", door, std::nullopt},
      {"moved: where it was and where it is", PictureAt({150, 100, 200, 200}), host::Rect{100, 100, 250, 200}},
      {"another picture in the same place", PictureAt({100, 100, 200, 200}, kOpenDoor), host::Rect{100, 100, 200, 200}},
      {"turned: the circle it turns in",
       [&] {
         auto t = door;
         // The door's centre is (200, 200) and half its diagonal is 141.42, so the box round the
         // circle starts at 58.58 and is 282.84 wide.
         t.rotation = 45;
         return t;
       }(),
       host::Rect{200 - 141.42136F, 200 - 141.42136F, 282.84271F, 282.84271F}},
      {"moved under a mask: only the visible part",
       [&] {
         auto m = door;
         // The mask ends at x 200, so the moved door shows only 50..200; joined with the old,
         // unmasked 100..300 that gives 50..300.
         m.clip = {0, 0, 200, 1920};
         m.rect.x = 50;
         return m;
       }(),
       host::Rect{50, 100, 250, 200}},
  };
  for (const auto& c : cases) {
    DamageTracker t;
    // This result is dropped: a first update reports the whole canvas and only sets the baseline.
    t.Update(List({background, door}));
    const auto damage = t.Update(List({background, c.next}));
    // Both sides must agree on whether there is damage, which makes reading c.damage below valid.
    ASSERT_EQ(damage.has_value(), c.damage.has_value()) << c.what;
    if (!damage) continue;
    EXPECT_NEAR(damage->x, c.damage->x, 0.01) << c.what;
    EXPECT_NEAR(damage->y, c.damage->y, 0.01) << c.what;
    EXPECT_NEAR(damage->w, c.damage->w, 0.01) << c.what;
    EXPECT_NEAR(damage->h, c.damage->h, 0.01) << c.what;
  }
}

TEST(Damage, RedrawsEverythingWhenTheListChangesShape) {
  const host::DrawItem door = PictureAt({100, 100, 200, 200});
  DamageTracker t;
  EXPECT_EQ(t.Update(List({door})), host::CanvasRect()) << "the first frame";
  // The added door lies exactly on the first, so the full canvas comes from the changed item
  // count, not from the area covered.
  EXPECT_EQ(t.Update(List({door, door})), host::CanvasRect()) << "an item more (a window opened)";
  EXPECT_EQ(t.Update(List({door, door})), std::nullopt);
  // Without the reset the same list would again give no damage, as the line above shows.
  t.Reset();
  EXPECT_EQ(t.Update(List({door, door})), host::CanvasRect()) << "after a reset (the window was resized)";
}

}  // namespace
}  // namespace platform
