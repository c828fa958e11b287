#include "platform/sdl/frame_pacing.h"

#include <algorithm>
#include <cstring>
#include <string_view>

namespace platform {

PacePlan PlanNextFrame(const PaceState& s) {
  if (s.busy || s.display_changed || s.pointer_held) return {kActiveFrameSeconds, false};
  double interval = kIdleFrameSeconds;
  if (s.next_due_in >= 0) interval = std::clamp(s.next_due_in, kActiveFrameSeconds, kIdleFrameSeconds);
  return {interval, true};
}

namespace {
// FNV-1a over the bytes of each field.
struct Hasher {
  std::uint64_t h = 1469598103934665603ULL;
  void Bytes(const void* p, std::size_t n) {
    const auto* b = static_cast<const unsigned char*>(p);
    for (std::size_t i = 0; i < n; ++i) h = (h ^ b[i]) * 1099511628211ULL;
  }
  template <class T>
  void Value(const T& v) {
    Bytes(&v, sizeof v);
  }
  void Str(std::string_view s) {
    Value(s.size());
    Bytes(s.data(), s.size());
  }
  void Rect(const host::Rect& r) {
    Value(r.x), Value(r.y), Value(r.w), Value(r.h);
  }
};
}  // namespace

std::uint64_t Fingerprint(const host::DisplayList& list) {
  Hasher h;
  for (const auto& it : list.items) {
    h.Value(it.kind);
    h.Rect(it.rect);
    h.Rect(it.clip);
    h.Value(it.rotation);
    h.Value(it.color.r), h.Value(it.color.g), h.Value(it.color.b), h.Value(it.color.a);
    if (it.picture) h.Str(*it.picture);
    if (it.text) {
      h.Str(it.text->text);
      h.Value(it.text->font_size);
    }
    h.Str(it.label);
    if (it.texture) h.Value(it.texture->version);
  }
  return h.h;
}

}  // namespace platform
