#include "platform/sdl/display_painter.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numbers>
#include <vector>

#include "platform/sdl/uncovered.h"

namespace platform {

namespace {
constexpr std::string_view kStandInPrefix = "standin:";
constexpr float kOutlineWidth = 6;  // canvas units: hint outlines read at arm's length
constexpr float kHintFillAlpha = 0.18F;
constexpr host::Color kHintKeyline{0.16F, 0.11F, 0.07F, 1};  // the pictures' outline brown
constexpr host::Color kMissingPicture{0.85F, 0.35F, 0.35F, 1};
// Below this many pixels, copying an opaque core apart saves less than the extra copies cost.
constexpr int kMinCopiedCore = 64 * 64;

Uint8 Byte(float f) { return static_cast<Uint8>(std::lround(std::clamp(f, 0.0F, 1.0F) * 255)); }
SDL_Color ToSdl(host::Color c) { return {Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a)}; }
SDL_Rect ToSdl(const PixelRect& r) { return {r.x, r.y, r.w, r.h}; }
float Luminance(host::Color c) { return 0.2126F * c.r + 0.7152F * c.g + 0.0722F * c.b; }

// Turns (x, y) about (cx, cy) by `degrees` counter-clockwise on screen (y points down).
SDL_FPoint Turn(float x, float y, float cx, float cy, float degrees) {
  const float a = degrees * std::numbers::pi_v<float> / 180.0F;
  const float dx = x - cx, dy = y - cy;
  return {cx + dx * std::cos(a) + dy * std::sin(a), cy - dx * std::sin(a) + dy * std::cos(a)};
}
}  // namespace

DisplayPainter::~DisplayPainter() {
  for (auto& [k, u] : uploaded_) SDL_DestroyTexture(u.texture);
}

void DisplayPainter::Draw(const host::DisplayList& list, const CanvasView& view, int face, host::ErrorLog* log,
                          const PixelRect* limit, const std::vector<Cover>* given) {
  view_ = &view;
  face_ = face;
  log_ = log;
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  const host::Rect canvas = host::CanvasRect();
  // What a later opaque picture or fill hides whole is not drawn (a stage under its open
  // close-up): it is neither copied nor, held packed, unpacked.
  const std::vector<Cover> own = given ? std::vector<Cover>{} : Covers(list, view);
  const std::vector<Cover>& covers = given ? *given : own;
  SayWhatIsShown(list, view, covers);
  drawn_.clear();
  for (std::size_t i = 0; i < list.items.size(); ++i) {
    const host::DrawItem& it = list.items[i];
    const host::Rect visible = it.rect.intersect(it.clip).intersect(canvas);
    if (visible.empty() && it.rotation == 0) continue;
    const host::Rect clip = it.clip.intersect(canvas);
    if (clip.empty()) continue;
    SDL_Rect sdl_clip = ToSdl(view.ToPixels(clip));
    if (limit) {
      const SDL_Rect l = ToSdl(*limit);
      if (!SDL_IntersectRect(&sdl_clip, &l, &sdl_clip)) continue;
    }
    if (sdl_clip.w <= 0 || sdl_clip.h <= 0) continue;  // an empty clip rect would turn clipping off
    const PixelRect px = view.ToPixels(it.rect);
    SDL_Rect shown = ToSdl(px);
    if (it.rotation == 0) {
      if (!SDL_IntersectRect(&shown, &sdl_clip, &shown) || Hidden(covers, i, shown)) continue;
    }
    SDL_RenderSetClipRect(renderer_, &sdl_clip);
    clip_ = sdl_clip;
    if (it.kind != host::DrawItem::Kind::Label) Painted(shown, {px.x + px.w / 2, px.y + px.h / 2}, it.rotation);
    switch (it.kind) {
      case host::DrawItem::Kind::Picture:
        if (it.picture) DrawPicture(it, px);
        break;
      case host::DrawItem::Kind::Label:
        if (it.text)
          DrawLabel(it, px, it.text->drawn(), it.font_size, it.text->align, it.text->bold, it.text->color);
        else
          DrawLabel(it, px, it.label, it.font_size, host::Align::Left, false, it.color);
        break;
      case host::DrawItem::Kind::Fill:
        DrawFill(px, it.color);
        break;
      case host::DrawItem::Kind::Outline:
        DrawOutline(px, it.color);
        break;
      case host::DrawItem::Kind::Texture:
        DrawTexture(it, px);
        break;
    }
  }
  SDL_RenderSetClipRect(renderer_, nullptr);
  for (auto& line : text_.TakeErrors())
    if (log_) log_->Error(std::move(line));
}

void DisplayPainter::Painted(const SDL_Rect& r, SDL_Point centre, float degrees) {
  SDL_Rect bounds = r;
  if (degrees != 0) {
    // Turned about `centre`: the box round its four corners, and a pixel or two for the
    // renderer's rounding.
    constexpr int kMargin = 2;
    const double a = static_cast<double>(degrees) * std::numbers::pi / 180.0;
    const double c = std::cos(a), s = std::sin(a);
    double x0 = 1e9, y0 = 1e9, x1 = -1e9, y1 = -1e9;
    for (const auto& [x, y] : {std::pair{r.x, r.y}, {r.x + r.w, r.y}, {r.x, r.y + r.h}, {r.x + r.w, r.y + r.h}}) {
      const double dx = x - centre.x, dy = y - centre.y;
      const double tx = centre.x + dx * c - dy * s, ty = centre.y + dx * s + dy * c;
      x0 = std::min(x0, tx), y0 = std::min(y0, ty), x1 = std::max(x1, tx), y1 = std::max(y1, ty);
    }
    bounds = {static_cast<int>(std::floor(x0)) - kMargin, static_cast<int>(std::floor(y0)) - kMargin,
              static_cast<int>(std::ceil(x1 - std::floor(x0))) + 2 * kMargin,
              static_cast<int>(std::ceil(y1 - std::floor(y0))) + 2 * kMargin};
  }
  if (SDL_IntersectRect(&bounds, &clip_, &bounds)) drawn_.push_back(bounds);
}

bool DisplayPainter::IsStandIn(const std::string& picture) {
  return picture.compare(0, kStandInPrefix.size(), kStandInPrefix) == 0;
}

bool DisplayPainter::Hidden(const std::vector<Cover>& covers, std::size_t i, const SDL_Rect& shown) {
  for (const Cover& c : covers)
    if (c.item > i && c.rect.x <= shown.x && c.rect.y <= shown.y && c.rect.x + c.rect.w >= shown.x + shown.w &&
        c.rect.y + c.rect.h >= shown.y + shown.h)
      return true;
  return false;
}

void DisplayPainter::SayWhatIsShown(const host::DisplayList& list, const CanvasView& view,
                                    const std::vector<Cover>& covers) {
  const host::Rect canvas = host::CanvasRect();
  for (std::size_t i = 0; i < list.items.size(); ++i) {
    const host::DrawItem& it = list.items[i];
    if (it.kind != host::DrawItem::Kind::Picture || !it.picture || it.rect.intersect(canvas).empty()) continue;
    const std::string& picture = *it.picture;
    if (IsStandIn(picture)) continue;
    const int w = PictureCache::PixelSize(it.rect.w, view.scale), h = PictureCache::PixelSize(it.rect.h, view.scale);
    const host::Rect visible = it.rect.intersect(it.clip).intersect(canvas);
    if (visible.empty()) {
      // Masked away where it lies: not drawn now, but it may be uncovered any moment.
      pictures_.Prefetch(picture, w, h);
      continue;
    }
    // Under an opaque picture (a stage under its close-up), one held packed too may lend its
    // texture to the picture over it, and is unpacked again when uncovered.
    SDL_Rect shown = ToSdl(view.ToPixels(it.rect));
    const SDL_Rect clip = ToSdl(view.ToPixels(it.clip.intersect(canvas)));
    const bool covered = it.rotation == 0 && SDL_IntersectRect(&shown, &clip, &shown) && Hidden(covers, i, shown);
    pictures_.Showing(picture, w, h, covered);
  }
}

std::vector<DisplayPainter::Cover> DisplayPainter::Covers(const host::DisplayList& list, const CanvasView& view) const {
  std::vector<Cover> covers;
  const host::Rect canvas = host::CanvasRect();
  for (std::size_t i = 0; i < list.items.size(); ++i) {
    const host::DrawItem& it = list.items[i];
    if (it.rotation != 0 || it.color.a < 1 || it.rect.intersect(it.clip).intersect(canvas).empty()) continue;
    const PixelRect px = view.ToPixels(it.rect);
    SDL_Rect r = ToSdl(px);
    bool opaque = false;
    if (it.kind == host::DrawItem::Kind::Fill) {
      opaque = true;
    } else if (it.kind == host::DrawItem::Kind::Picture && it.picture) {
      const std::string& picture = *it.picture;
      if (IsStandIn(picture)) {
        // A field with rounded corners covers its rectangle but for the rows they round off.
        const int corner = CornerRows(px, StandInRadius(it, px, view.scale));
        r = {px.x, px.y + corner, px.w, px.h - 2 * corner};
        opaque = r.h > 0;
      } else if (!PictureCache::IsVector(picture)) {
        opaque = pictures_.Held(picture, 0, 0).opaque;
      } else {
        const PictureCache::Picture held = pictures_.Held(picture, PictureCache::PixelSize(it.rect.w, view.scale),
                                                          PictureCache::PixelSize(it.rect.h, view.scale));
        // Held packed, it becomes a texture when it is drawn, later in this frame. Copied pixel
        // for pixel, it fills its rectangle unless it sits in the middle of it; one with
        // transparent edges (a slot, a button) covers at least its opaque core.
        const SDL_Point size = FullSize(held);
        if (held.width > 0 && std::abs(px.w - size.x) <= 1 && std::abs(px.h - size.y) <= 1) {
          const SDL_Rect core{px.x + held.core.x, px.y + held.core.y, held.core.w, held.core.h};
          opaque = held.opaque || SDL_IntersectRect(&core, &r, &r);
        }
      }
    }
    if (!opaque) continue;
    const SDL_Rect clip = ToSdl(view.ToPixels(it.clip.intersect(canvas)));
    if (SDL_IntersectRect(&r, &clip, &r)) covers.push_back({i, r});
  }
  return covers;
}

void DisplayPainter::DrawPicture(const host::DrawItem& it, const PixelRect& px) {
  const std::string& picture = *it.picture;
  if (IsStandIn(picture)) {
    DrawStandIn(it, px, picture.substr(kStandInPrefix.size()));
    return;
  }
  if (px.w <= 0 || px.h <= 0) return;
  // Rasterised at the rectangle's size alone, not its rounded edges, so a picture that
  // moves keeps its texture and a prefetch finds the same one.
  const PictureCache::Picture found = pictures_.Get(picture, PictureCache::PixelSize(it.rect.w, view_->scale),
                                                    PictureCache::PixelSize(it.rect.h, view_->scale));
  if (found.empty) return;
  SDL_Texture* t = found.texture;
  if (!t) {
    // A content fault shows as a marked field naming the file, and is logged once.
    if (reported_.insert(picture).second && log_) {
      const std::string why = pictures_.TakeError(picture);
      log_->Error(why.empty() ? "cannot read picture " + picture : why);
    }
    host::DrawItem marked = it;
    marked.color = kMissingPicture;
    DrawStandIn(marked, px, picture);
    return;
  }
  const SDL_Color c = ToSdl(it.color);
  SDL_SetTextureColorMod(t, c.r, c.g, c.b);
  SDL_SetTextureAlphaMod(t, c.a);
  // Opaque pictures are copied without blending; vector pictures are rasterised at the size
  // they are drawn, so they need no filtering either unless they turn.
  const bool opaque = found.opaque && c.a == 255;
  SDL_SetTextureBlendMode(t, opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  const bool exact = PictureCache::IsVector(picture) && it.rotation == 0;
  SDL_SetTextureScaleMode(t, it.nearest || exact ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
  SDL_Rect dst = ToSdl(px);
  if (exact) {
    CopyExact(found, dst, !opaque && c.a == 255);
    return;
  }
  const SDL_Point size = FullSize(found);
  CopyHeld(found, {0, 0, size.x, size.y}, dst, -it.rotation, {dst.x + dst.w / 2, dst.y + dst.h / 2});
}

// Blending costs the software renderer several times a plain copy, and a picture with
// transparent edges (a slot, a button, a panel with rounded corners) is opaque in most of
// its middle: that part is copied, and only the edges round it are blended. A fully opaque
// pixel blended gives itself, so the two draw the same.
void DisplayPainter::CopyAroundCore(const PictureCache::Picture& p, SDL_Rect src, SDL_Rect dst) {
  SDL_Rect core;
  if (!SDL_IntersectRect(&p.core, &src, &core) || core.w * core.h < kMinCopiedCore) {
    CopyHeld(p, src, dst);
    return;
  }
  const auto shifted = [&](const SDL_Rect& r) {  // copied one to one
    return SDL_Rect{r.x + dst.x - src.x, r.y + dst.y - src.y, r.w, r.h};
  };
  SDL_SetTextureBlendMode(p.texture, SDL_BLENDMODE_NONE);
  CopyHeld(p, core, shifted(core));
  SDL_SetTextureBlendMode(p.texture, SDL_BLENDMODE_BLEND);
  for (const SDL_Rect& edge : Uncovered(src, {core})) CopyHeld(p, edge, shifted(edge));
}

SDL_Point DisplayPainter::FullSize(const PictureCache::Picture& p) {
  return {p.width, p.height > 0 ? p.rows.FullHeight(p.height) : 0};
}

void DisplayPainter::CopyHeld(const PictureCache::Picture& p, SDL_Rect src, SDL_Rect dst, double angle,
                              SDL_Point centre) {
  if (src.h <= 0 || dst.h <= 0) return;
  HeldPart parts[3];
  const int n = HeldParts(p.rows, src.y, src.h, parts);
  for (int i = 0; i < n; ++i) {
    // Each part keeps its share of the rows: one to one when the copy is not scaled.
    const auto at = [&](int full_y) {
      return dst.y + static_cast<int>(static_cast<long long>(full_y - src.y) * dst.h / src.h);
    };
    const int y0 = at(parts[i].full_y), y1 = at(parts[i].full_y + parts[i].full_h);
    if (y1 <= y0) continue;
    const SDL_Rect s{src.x, parts[i].held_y, src.w, parts[i].held_h}, d{dst.x, y0, dst.w, y1 - y0};
    if (angle == 0) {
      SDL_RenderCopy(renderer_, p.texture, &s, &d);
    } else {
      const SDL_Point about{centre.x - d.x, centre.y - d.y};  // each part turns about the whole's centre
      SDL_RenderCopyEx(renderer_, p.texture, &s, &d, angle, &about, SDL_FLIP_NONE);
    }
  }
}

// A picture rasterised for this rectangle is copied pixel for pixel: a scaled copy costs the
// software renderer several times a plain one. Rounding the rectangle's edges may make it a
// pixel larger than the picture, and that pixel repeats the picture's last row or column, so
// no seam shows what lay under it; a pixel smaller, and the last one is left out. A vector
// picture keeps its proportions, so one of another shape sits in the middle.
void DisplayPainter::CopyExact(const PictureCache::Picture& p, SDL_Rect dst, bool core_apart) {
  const SDL_Point size = FullSize(p);
  const int tw = size.x, th = size.y;
  SDL_Rect src{0, 0, tw, th};
  const auto fit = [](int want, int have, int* pos, int* src_len, int* dst_len) {
    if (std::abs(want - have) > 1) {
      *pos += (want - have) / 2;
      *src_len = *dst_len = have;
    } else {
      *src_len = std::min(want, have);
      *dst_len = *src_len;
    }
  };
  const int want_w = dst.w, want_h = dst.h;
  fit(want_w, tw, &dst.x, &src.w, &dst.w);
  fit(want_h, th, &dst.y, &src.h, &dst.h);
  if (core_apart)
    CopyAroundCore(p, src, dst);
  else
    CopyHeld(p, src, dst);
  const bool wider = want_w == tw + 1, taller = want_h == th + 1;
  if (wider) CopyHeld(p, {tw - 1, 0, 1, src.h}, {dst.x + dst.w, dst.y, 1, dst.h});
  if (taller) CopyHeld(p, {0, th - 1, src.w, 1}, {dst.x, dst.y + dst.h, dst.w, 1});
  if (wider && taller) CopyHeld(p, {tw - 1, th - 1, 1, 1}, {dst.x + dst.w, dst.y + dst.h, 1, 1});
}

void DisplayPainter::RoundedField(const PixelRect& px, float radius, float rotation, host::Color c, int sides_only) {
  if (rotation == 0) {
    // Upright: the middle as one rectangle and each row of the rounded ends as a span,
    // which renderers fill much faster than triangles.
    const int r = CornerRows(px, radius);
    if (sides_only > 0) {
      DrawFill({px.x, px.y + r, sides_only, px.h - 2 * r}, c);
      DrawFill({px.x + px.w - sides_only, px.y + r, sides_only, px.h - 2 * r}, c);
    } else {
      DrawFill({px.x, px.y + r, px.w, px.h - 2 * r}, c);
    }
    for (int row = 0; row < r; ++row) {
      const float dy = static_cast<float>(r - row) - 0.5F;
      const int inset =
          r - static_cast<int>(std::lround(std::sqrt(std::max(0.0F, static_cast<float>(r * r) - dy * dy))));
      DrawFill({px.x + inset, px.y + row, px.w - 2 * inset, 1}, c);
      DrawFill({px.x + inset, px.y + px.h - 1 - row, px.w - 2 * inset, 1}, c);
    }
    return;
  }
  // Turned: a fan of triangles from the centre round four quarter circles.
  constexpr int kSegments = 6;  // per corner
  const float x0 = static_cast<float>(px.x), y0 = static_cast<float>(px.y);
  const float w = static_cast<float>(px.w), h = static_cast<float>(px.h);
  radius = std::min({radius, w / 2, h / 2});
  const float cx = x0 + w / 2, cy = y0 + h / 2;
  const SDL_Color col = ToSdl(c);
  std::vector<SDL_Vertex> v;
  v.push_back({{cx, cy}, col, {0, 0}});
  const float corners[4][3] = {{x0 + w - radius, y0 + radius, -90},
                               {x0 + w - radius, y0 + h - radius, 0},
                               {x0 + radius, y0 + h - radius, 90},
                               {x0 + radius, y0 + radius, 180}};
  for (const auto& k : corners) {
    for (int s = 0; s <= kSegments; ++s) {
      const float a = (k[2] + 90.0F * static_cast<float>(s) / kSegments) * std::numbers::pi_v<float> / 180.0F;
      SDL_FPoint p{k[0] + radius * std::cos(a), k[1] + radius * std::sin(a)};
      if (rotation != 0) p = Turn(p.x, p.y, cx, cy, rotation);
      v.push_back({p, col, {0, 0}});
    }
  }
  std::vector<int> idx;
  const int n = static_cast<int>(v.size()) - 1;
  SDL_SetRenderDrawBlendMode(renderer_, col.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  for (int i = 1; i <= n; ++i) {
    idx.push_back(0);
    idx.push_back(i);
    idx.push_back(i % n + 1);
  }
  SDL_RenderGeometry(renderer_, nullptr, v.data(), static_cast<int>(v.size()), idx.data(),
                     static_cast<int>(idx.size()));
}

float DisplayPainter::StandInRadius(const host::DrawItem& it, const PixelRect& px, float scale) {
  // A field that fills the canvas is a background: square corners, no black showing.
  if (it.rect.w >= host::kCanvasWidth && it.rect.h >= host::kCanvasHeight) return 0;
  return std::min(static_cast<float>(std::min(px.w, px.h)) * 0.12F, 24 * scale);
}

int DisplayPainter::CornerRows(const PixelRect& px, float radius) {
  return std::min({static_cast<int>(radius), px.w / 2, px.h / 2});
}

void DisplayPainter::DrawStandIn(const host::DrawItem& it, const PixelRect& px, const std::string& caption) {
  if (px.w <= 0 || px.h <= 0) return;
  const bool background = it.rect.w >= host::kCanvasWidth && it.rect.h >= host::kCanvasHeight;
  const float radius = StandInRadius(it, px, view_->scale);
  const host::Color edge{it.color.r * 0.78F, it.color.g * 0.78F, it.color.b * 0.78F, it.color.a};
  if (background) {
    DrawFill(px, it.color);
  } else {
    const int inset = std::max(1, static_cast<int>(std::lround(3 * view_->scale)));
    const PixelRect inner{px.x + inset, px.y + inset, px.w - 2 * inset, px.h - 2 * inset};
    const float inner_radius = std::max(0.0F, radius - static_cast<float>(inset));
    const bool has_inner = inner.w > 0 && inner.h > 0;
    // Opaque and upright, the edge's straight middle is drawn only where the inner field
    // will not paint over it: the same rows, an inset's width at either side.
    const bool ring = has_inner && it.rotation == 0 && it.color.a >= 1 &&
                      CornerRows(inner, inner_radius) == CornerRows(px, radius) - inset;
    RoundedField(px, radius, it.rotation, edge, ring ? inset : 0);
    if (has_inner) RoundedField(inner, inner_radius, it.rotation, it.color);
  }
  if (caption.empty()) return;
  // Dark text on a light field and the other way round; the caption fits the field.
  const float ink = Luminance(it.color) > 0.55F ? 0.15F : 0.97F;
  const float size = std::clamp(std::min(it.rect.h * 0.4F, it.rect.w * 0.3F), 12.0F, 72.0F);
  const float pad = std::min(it.rect.w, it.rect.h) * 0.06F;
  const int pad_px = static_cast<int>(pad * view_->scale);
  const PixelRect text_px{px.x + pad_px, px.y + pad_px, px.w - 2 * pad_px, px.h - 2 * pad_px};
  DrawLabel(it, text_px, caption, static_cast<int>(size), host::Align::Center, false, {ink, ink, ink, it.color.a});
}

void DisplayPainter::DrawLabel(const host::DrawItem& it, const PixelRect& px, const std::string& text, int font_size,
                               host::Align align, bool bold, host::Color color) {
  if (text.empty() || px.w <= 0 || px.h <= 0) return;
  const TextPainter::Block* b = text_.Get(LabelRequest(text, font_size, align, bold, color, px, view_->scale, face_));
  const SDL_Color c = ToSdl(color);
  if (!b || !b->texture) return;
  const int x = align == host::Align::Left    ? px.x
                : align == host::Align::Right ? px.x + px.w - b->w
                                              : px.x + (px.w - b->w) / 2;
  const int y = px.y + (px.h - b->h) / 2;
  SDL_SetTextureAlphaMod(b->texture, c.a);
  const SDL_Rect dst{x, y, b->w, b->h};
  Painted(dst, {px.x + px.w / 2, px.y + px.h / 2}, -it.rotation);  // as it is turned below
  if (it.rotation == 0) {
    SDL_RenderCopy(renderer_, b->texture, nullptr, &dst);
    return;
  }
  // Turn about the label's own centre, as the rectangle turns.
  const SDL_Point centre{px.x + px.w / 2 - x, px.y + px.h / 2 - y};
  SDL_RenderCopyEx(renderer_, b->texture, nullptr, &dst, -it.rotation, &centre, SDL_FLIP_NONE);
}

TextPainter::Request DisplayPainter::LabelRequest(const std::string& text, int font_size, host::Align align, bool bold,
                                                  host::Color color, const PixelRect& px, float scale, int face) {
  TextPainter::Request r;
  r.text = text;
  r.pixel_size = std::max(1, static_cast<int>(std::lround(static_cast<float>(font_size) * scale)));
  r.bold = bold;
  r.face = face;
  r.box_w = px.w;
  r.box_h = px.h;
  r.align = align;
  const SDL_Color c = ToSdl(color);
  r.ink = {c.r, c.g, c.b, 255};  // the alpha is applied when it is drawn
  return r;
}

void DisplayPainter::DrawFill(const PixelRect& px, host::Color c) {
  const SDL_Color s = ToSdl(c);
  SDL_SetRenderDrawBlendMode(renderer_, s.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  SDL_SetRenderDrawColor(renderer_, s.r, s.g, s.b, s.a);
  const SDL_Rect r = ToSdl(px);
  SDL_RenderFillRect(renderer_, &r);
}

// The hint colour's band with a dark keyline inside it: the pair reads on light and dark
// grounds alike, whatever colours a player can tell apart.
void DisplayPainter::DrawOutline(const PixelRect& px, host::Color c) {
  DrawFill(px, {c.r, c.g, c.b, c.a * kHintFillAlpha});
  const int t = std::max(2, static_cast<int>(std::lround(kOutlineWidth * view_->scale)));
  DrawFill({px.x, px.y, px.w, t}, c);
  DrawFill({px.x, px.y + px.h - t, px.w, t}, c);
  DrawFill({px.x, px.y + t, t, px.h - 2 * t}, c);
  DrawFill({px.x + px.w - t, px.y + t, t, px.h - 2 * t}, c);
  const int k = std::max(1, t / 3);
  const PixelRect in{px.x + t, px.y + t, px.w - 2 * t, px.h - 2 * t};
  if (in.w <= 2 * k || in.h <= 2 * k) return;
  DrawFill({in.x, in.y, in.w, k}, kHintKeyline);
  DrawFill({in.x, in.y + in.h - k, in.w, k}, kHintKeyline);
  DrawFill({in.x, in.y + k, k, in.h - 2 * k}, kHintKeyline);
  DrawFill({in.x + in.w - k, in.y + k, k, in.h - 2 * k}, kHintKeyline);
}

void DisplayPainter::DrawTexture(const host::DrawItem& it, const PixelRect& px) {
  const host::Texture* tex = it.texture;
  if (!tex || tex->width <= 0 || tex->height <= 0) return;
  Uploaded& u = uploaded_[tex];
  if (!u.texture || u.w != tex->width || u.h != tex->height) {
    if (u.texture) SDL_DestroyTexture(u.texture);
    u.texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB24, SDL_TEXTUREACCESS_STATIC, tex->width, tex->height);
    u.w = tex->width;
    u.h = tex->height;
    u.version = -1;
    if (!u.texture) return;
    SDL_SetTextureBlendMode(u.texture, SDL_BLENDMODE_BLEND);
  }
  if (u.version != tex->version) {
    SDL_UpdateTexture(u.texture, nullptr, tex->rgb.data(), tex->width * 3);
    u.version = tex->version;
  }
  const SDL_Color c = ToSdl(it.color);
  SDL_SetTextureColorMod(u.texture, c.r, c.g, c.b);
  SDL_SetTextureAlphaMod(u.texture, c.a);
  const SDL_Rect dst = ToSdl(px);
  SDL_RenderCopy(renderer_, u.texture, nullptr, &dst);
}

}  // namespace platform
