#include "platform/sdl/damage.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace platform {

namespace {
host::Rect Union(const host::Rect& a, const host::Rect& b) {
  if (a.empty()) return b;
  if (b.empty()) return a;
  const float x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
  const float x1 = std::max(a.x + a.w, b.x + b.w), y1 = std::max(a.y + a.h, b.y + b.h);
  return {x0, y0, x1 - x0, y1 - y0};
}
}  // namespace

host::Rect DamageTracker::Bounds(const host::DrawItem& it) {
  host::Rect r = it.rect;
  if (it.rotation != 0) {
    // A turned rectangle stays inside the circle through its corners.
    const float radius = std::hypot(r.w, r.h) / 2;
    r = {r.x + r.w / 2 - radius, r.y + r.h / 2 - radius, 2 * radius, 2 * radius};
  }
  if (it.kind == host::DrawItem::Kind::Label) {
    // A line too long for a narrow box may stand out of it; the clip still holds.
    r = {r.x - r.w / 2, r.y - r.h / 2, r.w * 2, r.h * 2};
  }
  return r.intersect(it.clip).intersect(host::CanvasRect());
}

DamageTracker::Drawn DamageTracker::Capture(const host::DrawItem& it) {
  Drawn d{it.kind,
          it.rect,
          it.clip,
          it.rotation,
          it.color,
          it.picture ? *it.picture : std::string(),
          it.text ? it.text->drawn() : it.label,
          it.font_size,
          it.text ? it.text->bold : false,
          it.text ? static_cast<int>(it.text->align) : -1,
          it.texture ? it.texture->version : 0,
          it.texture};
  return d;
}

std::optional<host::Rect> DamageTracker::Update(const host::DisplayList& list) {
  std::vector<Drawn> now;
  now.reserve(list.items.size());
  for (const auto& it : list.items) now.push_back(Capture(it));
  const bool comparable = valid_ && now.size() == last_.size();
  std::optional<host::Rect> damage;
  if (!comparable) {
    damage = host::CanvasRect();
  } else {
    host::Rect area{};
    for (std::size_t i = 0; i < now.size(); ++i) {
      if (now[i] == last_[i]) continue;
      area = Union(area, Bounds(list.items[i]));
      // Where it was before: the same item's bounds as captured last frame.
      host::DrawItem before;
      before.kind = last_[i].kind;
      before.rect = last_[i].rect;
      before.clip = last_[i].clip;
      before.rotation = last_[i].rotation;
      area = Union(area, Bounds(before));
      // An item whose kind changed means the list was rebuilt differently: draw it all.
      if (now[i].kind != last_[i].kind) area = host::CanvasRect();
    }
    if (!area.empty()) damage = area;
  }
  last_ = std::move(now);
  valid_ = true;
  return damage;
}

}  // namespace platform
