// Input dispatch, hit testing and building the display list: the parts of the engine that
// make taps land where the picture is, the same on every backend.
#include <algorithm>
#include <cmath>

#include "host/engine.h"

namespace host {

namespace {
// Compared in DispatchInput with time_ - press_time_, both engine time, so a hold is noticed by a
// frame's dispatch even when no event is queued.
constexpr double kLongPressSeconds = 0.6;
bool IsControl(const SceneObject& o) { return o.button || o.slider || o.dropdown; }
// Sets only what every kind shares. The caller adds the colour and the picture, text or texture
// that its kind needs.
DrawItem ItemAt(DrawItem::Kind kind, const Rect& rect, const Rect& clip, float rotation) {
  DrawItem item;
  item.kind = kind;
  item.rect = rect;
  item.clip = clip;
  item.rotation = rotation;
  return item;
}
// An image that takes raycasts but is no control still counts as a hit: it covers the controls
// behind it, and HitTest then answers nullptr.
bool IsRaycastTarget(const SceneObject& o) { return IsControl(o) || (o.image && o.image->enabled && o.image->raycast); }

// An object's rectangle on the canvas from its parent's centre, which the walks carry down
// as drawing does, instead of summing every parent again for every object.
// Taps read a sliding object where its move ends (see Engine::SettledPosition).
Rect RectFrom(const Engine& engine, const SceneObject& o, Vec2 parent_centre, Vec2& centre) {
  // Scene positions have their origin mid-canvas with y up, while rectangles start top-left with y
  // down, so y changes sign. A 100 x 40 object centred at (0, 50) gets its left edge at
  // kCanvasWidth / 2 - 50 and its top at kCanvasHeight / 2 - 70. `centre` stays in scene units for
  // the children.
  const Vec3 p = engine.SettledPosition(o);
  centre = {parent_centre.x + p.x, parent_centre.y + p.y};
  const Vec2 size = o.size();
  return {kCanvasWidth / 2 + centre.x - size.x / 2, kCanvasHeight / 2 - centre.y - size.y / 2, size.x, size.y};
}

// The hit test's walk: the last raycast target in drawing order whose visible part holds
// the point. A window on the canvas wipes out every hit drawn before it, wherever the point
// is, so the room around a window's edges stays still while it is open. A subtree whose
// clip leaves the point out can hold no hit (windows sit outside masks, as roots).
void HitWalk(const Engine& engine, SceneObject& o, const Rect& clip, Vec2 parent_centre, float x, float y,
             SceneObject*& hit) {
  if (o.destroyed() || !o.active_self()) return;
  Vec2 centre;
  const Rect r = RectFrom(engine, o, parent_centre, centre);
  // This must come before the object's own test below: the window first drops what lies behind it,
  // then may become the hit itself.
  if (o.modal && !r.intersect(clip).empty()) hit = nullptr;
  if (!r.empty() && IsRaycastTarget(o) && r.intersect(clip).contains(x, y)) hit = &o;
  // A mask cuts its children only; the object itself was tested against the clip it was given.
  // DrawWalk does the same, so taps and pictures agree.
  const Rect child_clip = o.mask ? clip.intersect(r) : clip;
  if (child_clip.empty() || !child_clip.contains(x, y)) return;
  for (const auto& c : o.children()) HitWalk(engine, *c, child_clip, centre, x, y, hit);
}
}  // namespace

void Engine::DrawOrderRoots(std::vector<SceneObject*>& out) const {
  out.clear();
  for (const auto& r : roots_)
    if (!r->destroyed()) out.push_back(r.get());
  // The sort has to be stable, since roots on one layer keep their scene order: layers 0, 1, 0
  // come out as first, third, second. Hit testing and drawing both take this order, which is why
  // the picture on top gets the tap.
  std::stable_sort(out.begin(), out.end(),
                   [](const SceneObject* a, const SceneObject* b) { return a->layer < b->layer; });
}

// ---- hit testing -----------------------------------------------------------------------------

SceneObject* Engine::HitTest(float x, float y) const {
  SceneObject* hit = nullptr;
  std::vector<SceneObject*> roots;
  DrawOrderRoots(roots);
  for (SceneObject* r : roots) HitWalk(*this, *r, CanvasRect(), {0, 0}, x, y, hit);
  // The filter runs on the final hit, not during the walk. Otherwise a tap on a covering image
  // would fall through to the control behind it.
  return hit && IsControl(*hit) ? hit : nullptr;
}

std::vector<Engine::ControlInfo> Engine::ReachableControls() const {
  std::vector<ControlInfo> out;
  std::function<void(SceneObject&, Rect, Vec2)> walk = [&](SceneObject& o, Rect clip, Vec2 parent_centre) {
    if (o.destroyed() || !o.active_self()) return;
    Vec2 centre;
    const Rect r = RectFrom(*this, o, parent_centre, centre);
    if (IsControl(o) && !r.empty()) {
      const Rect v = r.intersect(clip);
      if (!v.empty()) {
        // The centre first, then points towards the corners: the first that reaches it counts.
        const float fx[] = {0.5F, 0.2F, 0.8F, 0.2F, 0.8F};
        const float fy[] = {0.5F, 0.2F, 0.2F, 0.8F, 0.8F};
        // In a visible part at x 100, 200 wide, the probes stand at x 200, 140 and 260. A control
        // covered at all five points is left out, even if a sliver of it shows.
        for (int i = 0; i < 5; ++i) {
          const float px = v.x + v.w * fx[i];
          const float py = v.y + v.h * fy[i];
          // Each probe repeats the whole hit test, so later siblings, higher layers and modal
          // windows count just as they do for a real tap.
          if (HitTest(px, py) == &o) {
            out.push_back({&o, v, {px, py}});
            break;
          }
        }
      }
    }
    const Rect child_clip = o.mask ? clip.intersect(r) : clip;
    if (child_clip.empty()) return;
    for (const auto& c : o.children()) walk(*c, child_clip, centre);
  };
  if (OpenDropdown() != nullptr) return out;  // an open list takes every tap
  std::vector<SceneObject*> roots;
  DrawOrderRoots(roots);
  for (SceneObject* r : roots) walk(*r, CanvasRect(), {0, 0});
  return out;
}

// ---- input --------------------------------------------------------------------------------

void Engine::Tap(float x, float y) {
  // Both events wait in the queue and are handled in order by one DispatchInput. With a list open,
  // the down is ignored and the up picks the row.
  Queue({InputEvent::Kind::PointerDown, x, y});
  Queue({InputEvent::Kind::PointerUp, x, y});
}

void Engine::RunBindings(const std::vector<Binding>& bindings) {
  // Copy: an operation may load a scene or change the control's own bindings.
  const std::vector<Binding> copy = bindings;  // NOLINT(performance-unnecessary-copy-initialization)
  // Each target is looked up right before its call, so a binding whose handle no longer resolves
  // by then is skipped.
  for (const auto& b : copy)
    if (Component* c = b.target.get()) (*b.handler)(*c);
}

void Engine::SetSliderFromPointer(SceneObject& o, float x) {
  Slider& s = *o.slider;
  const Rect r = o.ScreenRect();
  // The clamp lets a drag run past either end. With x 100, width 200 and a range of 0 to 10, a
  // pointer at 150 gives 0.25 and the value 2.5. A slider without width gets its minimum.
  const float f = r.w > 0 ? std::clamp((x - r.x) / r.w, 0.0F, 1.0F) : 0;
  s.value = s.min + (s.max - s.min) * f;
  // Runs on every press or move, even when the value stays the same.
  RunBindings(s.on_change);
}

void Engine::RefreshDropdownCaption(SceneObject& o) {
  Dropdown& d = *o.dropdown;
  if (d.options.empty()) return;
  // The clamped value is written back, so an index left over from a longer option list is
  // corrected here. With no options, value and caption stay as they were.
  d.value = std::clamp(d.value, 0, static_cast<int>(d.options.size()) - 1);
  const auto& opt = d.options[static_cast<std::size_t>(d.value)];
  if (SceneObject* cap = d.caption.get(); cap && cap->text) {
    cap->text->text = opt.text;
    cap->text->shown = opt.shown;
  }
  // An option without a picture empties the caption's picture too, and DrawWalk then draws none,
  // so the former option's picture doesn't linger.
  if (SceneObject* img = d.caption_image.get(); img && img->image) img->image->picture = opt.picture;
}

void Engine::SetDropdownValue(SceneObject& o, int value) {
  Dropdown& d = *o.dropdown;
  if (d.options.empty()) return;
  value = std::clamp(value, 0, static_cast<int>(d.options.size()) - 1);
  const bool changed = value != d.value;
  d.value = value;
  // Value and caption are set before the listener runs, so it sees the new state. Choosing the
  // current option again refreshes the caption but calls no listener.
  RefreshDropdownCaption(o);
  if (changed && d.listener) d.listener(value);
}

SceneObject* Engine::OpenDropdown() const {
  // The one list a tap opened, while it is open, shown and still there.
  SceneObject* o = open_dropdown_.get();
  // Closing a list only clears its `open` flag; the handle stays behind, and these checks decide
  // whether it still means anything. Code that asks about an open list must come through here.
  return o && o->dropdown && o->dropdown->open && o->active() ? o : nullptr;
}

Rect Engine::DropdownListRect(const SceneObject& dd) const {
  const Rect box = dd.ScreenRect();
  const Dropdown& d = *dd.dropdown;
  // With 6 visible rows of height 50, ten options make a list 300 high and three options one of
  // 150.
  const int rows = std::min<int>(d.visible_rows, static_cast<int>(d.options.size()));
  const float h = static_cast<float>(rows) * d.row_height;
  float y = box.y + box.h;
  // A list that would pass the bottom edge goes above the box instead, but never starts above the
  // canvas. Taps, OpenListRows and drawing share this rectangle, so they must not work it out
  // separately.
  if (y + h > kCanvasHeight) y = std::max(0.0F, box.y - h);
  return {box.x, y, box.w, h};
}

std::vector<Engine::ListRow> Engine::OpenListRows() const {
  std::vector<ListRow> rows;
  const SceneObject* dd = OpenDropdown();
  if (!dd) return rows;
  const Dropdown& d = *dd->dropdown;
  const Rect list = DropdownListRect(*dd);
  // Scroll is counted in rows and cut to a whole one: 2.7 still starts at option 2.
  // DispatchPointer and BuildDropdownOverlay cut it the same way, which keeps the picked row equal
  // to the drawn one.
  const int first = static_cast<int>(d.scroll);
  for (int i = 0; i < d.visible_rows && first + i < static_cast<int>(d.options.size()); ++i)
    rows.push_back({first + i, {list.x, list.y + static_cast<float>(i) * d.row_height, list.w, d.row_height}});
  return rows;
}

void Engine::DispatchPointer(const InputEvent& e) {
  if (SceneObject* dd = OpenDropdown()) {
    Dropdown& d = *dd->dropdown;
    if (e.kind == InputEvent::Kind::Wheel) {
      const float max_scroll =
          std::max(0.0F, static_cast<float>(d.options.size() - static_cast<std::size_t>(d.visible_rows)));
      // A wheel event's y is a distance in rows, not a canvas position.
      d.scroll = std::clamp(d.scroll + e.y, 0.0F, max_scroll);
      return;
    }
    // Downs and moves are swallowed, so nothing behind the list reacts. The release that opened
    // the list was handled while it was still closed, so it can't pick a row.
    if (e.kind != InputEvent::Kind::PointerUp) return;
    const Rect list = DropdownListRect(*dd);
    // Closed before the choice is made, so the change listener already finds the list shut. A
    // release outside the list just closes it.
    d.open = false;
    if (list.contains(e.x, e.y)) {
      // With the list's top at 200, rows of 50 and scroll 4, a release at y 330 is row 2 in view
      // and thus option 6.
      const int row = static_cast<int>((e.y - list.y) / d.row_height) + static_cast<int>(d.scroll);
      if (row >= 0 && row < static_cast<int>(d.options.size())) SetDropdownValue(*dd, row);
    }
    return;
  }
  switch (e.kind) {
    case InputEvent::Kind::PointerDown: {
      pointer_down_ = true;
      press_time_ = time_;
      SceneObject* hit = HitTest(e.x, e.y);
      // An empty handle records a press on no control, which the long-press check in DispatchInput
      // relies on.
      pressed_ = hit ? hit->handle() : Handle<SceneObject>{};
      if (hit && hit->slider) SetSliderFromPointer(*hit, e.x);
      break;
    }
    case InputEvent::Kind::PointerMove:
      // There is no hit test here, so a slider keeps following the pointer after it leaves the
      // slider's rectangle.
      if (SceneObject* p = pressed_.get(); p && p->slider) SetSliderFromPointer(*p, e.x);
      break;
    case InputEvent::Kind::PointerUp: {
      pointer_down_ = false;
      long_press_hints_ = false;
      SceneObject* p = pressed_.get();
      pressed_ = {};
      // A click needs its release on the control it started on. Sliding off cancels it, and so
      // does something that has covered the control since.
      if (!p || HitTest(e.x, e.y) != p) break;
      if (p->button) RunBindings(p->button->on_click);
      if (p->dropdown && !p->dropdown->options.empty()) {
        Dropdown& d = *p->dropdown;
        d.open = true;
        open_dropdown_ = p->handle();
        const float max_scroll =
            std::max(0.0F, static_cast<float>(d.options.size()) - static_cast<float>(d.visible_rows));
        const int rows_above = d.visible_rows / 2;  // the chosen row a whole row from the middle, or in it
        // With 20 options, 7 in view and option 10 chosen, scroll becomes 7 and the choice is the
        // fourth row, the middle one. With option 1 chosen, -2 is clamped to 0.
        d.scroll = std::clamp(static_cast<float>(d.value) - static_cast<float>(rows_above), 0.0F, max_scroll);
      }
      break;
    }
    default:
      break;
  }
}

void Engine::DispatchInput() {
  // Reset at each dispatch, so a back press is seen for one frame only.
  back_pressed_ = false;
  while (!input_.empty()) {
    const InputEvent e = input_.front();
    // Taken out before it is handled. An event that a handler queues is handled in this same loop.
    input_.pop_front();
    switch (e.kind) {
      case InputEvent::Kind::Back:
        // An open list is what the player sees in front: back closes it and goes no further.
        if (SceneObject* dd = OpenDropdown())
          dd->dropdown->open = false;
        else
          back_pressed_ = true;
        break;
      case InputEvent::Kind::Pause:
      case InputEvent::Kind::Resume: {
        // A copy, because a hook may change the scene and have the cached list rebuilt while this
        // loop runs. The destroyed check skips components that an earlier hook destroyed.
        hook_snapshot_ = ActiveComponents();
        for (Component* c : hook_snapshot_)
          if (!c->destroyed()) c->OnApplicationPause(e.kind == InputEvent::Kind::Pause);
        break;
      }
      case InputEvent::Kind::HintsOn:
        hints_ = true;
        break;
      case InputEvent::Kind::HintsOff:
        hints_ = false;
        break;
      default:
        DispatchPointer(e);
        break;
    }
  }
  // A long press on a spot with no control shows what can be tapped until released.
  if (pointer_down_ && !pressed_.alive() && time_ - press_time_ >= kLongPressSeconds) long_press_hints_ = true;
}

// ---- drawing -------------------------------------------------------------------------------

void Engine::DrawOverlayTexture(const Rect& r, const Texture& t, Color tint) {
  DrawItem item = ItemAt(DrawItem::Kind::Texture, r, CanvasRect(), 0);
  item.color = tint;
  // The item holds a pointer, so the texture must outlive the display list. BuildDisplayList
  // clears the list first, so overlays have to be added again for each build.
  item.texture = &t;
  display_.items.push_back(item);
}

void Engine::DrawOverlayFill(const Rect& r, Color c) {
  DrawItem item = ItemAt(DrawItem::Kind::Fill, r, CanvasRect(), 0);
  item.color = c;
  display_.items.push_back(item);
}

void Engine::BuildDropdownOverlay() {
  SceneObject* dd = OpenDropdown();
  if (!dd) return;
  const Dropdown& d = *dd->dropdown;
  const Rect list = DropdownListRect(*dd);
  // Dims the whole canvas, list area included, so the list's own background must follow it.
  DrawOverlayFill({0, 0, kCanvasWidth, kCanvasHeight}, {0, 0, 0, 0.35F});
  DrawOverlayFill(list, {0.98F, 0.97F, 0.94F, 1});
  const int first = static_cast<int>(d.scroll);
  for (int i = 0; i < d.visible_rows; ++i) {
    const int idx = first + i;
    if (idx >= static_cast<int>(d.options.size())) break;
    const Rect row{list.x, list.y + static_cast<float>(i) * d.row_height, list.w, d.row_height};
    // The chosen row: a tint and a dark bar at its start, which reads without the tint.
    if (idx == d.value) {
      DrawOverlayFill(row, {0.85F, 0.9F, 1, 1});
      DrawOverlayFill({row.x, row.y, 10, row.h}, {0.16F, 0.11F, 0.07F, 1});
    }
    const auto& opt = d.options[static_cast<std::size_t>(idx)];
    float text_x = row.x + 24;
    if (!opt.picture.empty()) {
      DrawItem pic;
      pic.kind = DrawItem::Kind::Picture;
      // Half the row's height and centred in it: a row 80 high gets a picture 40 high, 20 below
      // the row's top.
      pic.rect = {row.x + 24, row.y + row.h * 0.25F, row.h * 0.5F * 4.0F / 3.0F, row.h * 0.5F};  // flags are 4:3
      pic.clip = list;
      pic.picture = &opt.picture;
      display_.items.push_back(pic);
      text_x = pic.rect.x + pic.rect.w + 24;
    }
    DrawItem label;
    label.kind = DrawItem::Kind::Label;
    // Leaves 16 free at the right: in a row 400 wide without a picture, the label starts at 24 and
    // is 360 wide.
    label.rect = {text_x, row.y, row.x + row.w - text_x - 16, row.h};
    label.clip = list;
    label.label = opt.shown.empty() ? opt.text : opt.shown;
    label.font_size = ScaledFontSize(static_cast<int>(row.h * 0.4F));
    label.color = {0.1F, 0.1F, 0.1F, 1};
    display_.items.push_back(label);
    DrawItem line;
    line.kind = DrawItem::Kind::Fill;
    line.rect = {row.x, row.y + row.h - 2, row.w, 2};
    line.clip = list;
    line.color = {0.8F, 0.8F, 0.8F, 1};
    display_.items.push_back(line);
  }
  // The scroll bar tells how far down the list is.
  if (d.options.size() > static_cast<std::size_t>(d.visible_rows)) {
    const float frac = static_cast<float>(d.visible_rows) / static_cast<float>(d.options.size());
    // Both fractions are of the full option count, so the bar meets the bottom exactly at the last
    // scroll. With 20 options and 5 in view it is a quarter of the height, and at scroll 15 it
    // starts three quarters down.
    const float top = d.scroll / static_cast<float>(d.options.size());
    DrawOverlayFill({list.x + list.w - 14, list.y + list.h * top, 10, list.h * frac}, {0.4F, 0.4F, 0.4F, 0.8F});
  }
}

void Engine::DrawWalk(SceneObject& o, const Rect& clip, Vec2 parent_centre, float parent_rotation) {
  if (o.destroyed() || !o.active_self()) return;
  // Drawing reads the current position, so a move is seen sliding, while RectFrom reads where it
  // ends.
  const Vec3 p = o.local_position();
  const Vec2 centre{parent_centre.x + p.x, parent_centre.y + p.y};
  const Vec2 size = o.size();
  const Rect r{kCanvasWidth / 2 + centre.x - size.x / 2, kCanvasHeight / 2 - centre.y - size.y / 2, size.x, size.y};
  const float rot = parent_rotation + o.rotation();
  // Only the object's own items are skipped when it is out of sight. Its children are still
  // walked, as they may reach beyond its rectangle.
  if (!r.empty() && !r.intersect(clip).empty()) {
    if (o.image && o.image->enabled && !o.image->picture.empty()) {
      DrawItem item = ItemAt(DrawItem::Kind::Picture, r, clip, rot);
      item.color = o.image->color;
      item.picture = &o.image->picture;
      item.nearest = o.image->nearest;
      display_.items.push_back(item);
    }
    if (o.slider) {
      const Slider& s = *o.slider;
      // A range with max not above min draws as empty instead of dividing by zero.
      const float f = s.max > s.min ? std::clamp((s.value - s.min) / (s.max - s.min), 0.0F, 1.0F) : 0;
      const Rect track{r.x, r.y + r.h * 0.4F, r.w, r.h * 0.2F};
      DrawItem item = ItemAt(DrawItem::Kind::Fill, track, clip, 0);
      item.color = {0.75F, 0.75F, 0.75F, 1};
      display_.items.push_back(item);
      item.rect = {track.x, track.y, track.w * f, track.h};
      item.color = {0.95F, 0.65F, 0.25F, 1};
      display_.items.push_back(item);
      // The knob is a square of 0.7 times the height, centred on the value: at height 40 it is 28
      // wide and starts 14 left of that point, so it sticks out at both ends of the track.
      item.rect = {r.x + r.w * f - r.h * 0.35F, r.y + r.h * 0.15F, r.h * 0.7F, r.h * 0.7F};
      item.color = {0.98F, 0.98F, 0.98F, 1};
      display_.items.push_back(item);
    }
    if (o.text && !o.text->drawn().empty()) {
      DrawItem item = ItemAt(DrawItem::Kind::Label, o.text->Box(r), clip, rot);
      item.color = o.text->color;
      // Text and pictures are pointed to, not copied, so the list must not be read once their
      // objects are gone.
      item.text = &*o.text;
      item.font_size = ScaledFontSize(o.text->font_size);
      display_.items.push_back(item);
    }
  }
  if (o.children().empty()) return;
  const Rect child_clip = o.mask ? clip.intersect(r) : clip;
  if (child_clip.empty()) return;
  for (const auto& c : o.children()) DrawWalk(*c, child_clip, centre, rot);
}

int Engine::ScaledFontSize(int size) const {
  // Rounds to the nearest whole size: 15 at scale 1.5 is 22.5 and becomes 23.
  return std::max(1, static_cast<int>(std::lround(static_cast<float>(size) * text_scale_)));
}

void Engine::BuildDisplayList() {
  display_.clear();
  DrawOrderRoots(draw_roots_);
  for (SceneObject* r : draw_roots_) DrawWalk(*r, CanvasRect(), {0, 0}, 0);

  BuildDropdownOverlay();
  if (hints_ || long_press_hints_) {
    // ReachableControls is empty while a dropdown's list is open, so no outline is drawn over the
    // list.
    for (const auto& c : ReachableControls()) {
      DrawItem item = ItemAt(DrawItem::Kind::Outline, c.rect, CanvasRect(), 0);
      item.color = {1, 0.85F, 0.1F, 1};
      display_.items.push_back(item);
    }
  }
  // Overlay passes come last, so a fade covers everything.
  hook_snapshot_ = ActiveComponents();
  // Walks a copy, as OnGUI may change the scene. Components that haven't started yet are passed
  // over.
  for (Component* c : hook_snapshot_)
    if (!c->destroyed() && c->started()) c->OnGUI();
}

}  // namespace host
