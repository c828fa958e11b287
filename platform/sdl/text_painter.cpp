/*
 * Turns label requests into textures and keeps them for later frames. Get answers from entries_
 * when it can; otherwise Render breaks, shrinks and draws the text on a surface, which becomes a
 * texture counted in bytes_. Each entry has one node in lru_, latest used first, and EndFrame
 * drops from the back while over budget. Fonts open on first use and stay open until the
 * destructor, which must run before SDL_ttf and the renderer are shut down.
 */
#include "platform/sdl/text_painter.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "host/data_file.h"
#include "platform/sdl/line_break.h"

namespace platform {

namespace {
constexpr char32_t kMissingGlyphBox = U'\u25A1';  // □
constexpr int kSmallestPixelSize = 6;
constexpr float kShrinkStep = 0.9F;  // each try at a label that overflows its box
}  // namespace

int FaceIndexFor(host::Language language) {
  switch (language) {
    case host::Language::Korean:
      return 1;
    case host::Language::ChineseSimplified:
    case host::Language::Chinese:
      return 2;
    case host::Language::ChineseTraditional:
      return 3;
    default:
      return 0;
  }
}

TextPainter::TextPainter(SDL_Renderer* renderer, std::size_t budget_bytes, std::string regular, std::string bold)
    : renderer_(renderer), budget_(budget_bytes), regular_path_(std::move(regular)), bold_path_(std::move(bold)) {}

TextPainter::~TextPainter() {
  Clear();
  for (auto& [k, f] : fonts_)
    if (f.font) TTF_CloseFont(f.font);
}

bool TextPainter::FontsPresent(std::string* error) {
  // Looks at the default paths, not at those given to a constructor, and stops at the first one
  // missing.
  for (const char* path : {kFontRegular, kFontBold}) {
    std::string why;
    if (host::IsReadableDataFile(path, &why)) continue;
    *error = "missing font " + why + " (install the fonts-noto-cjk package)";
    return false;
  }
  return true;
}

TTF_Font* TextPainter::Font(bool bold, int face, int pixel_size) {
  // One open face per weight and language, resized as needed: each open face of these
  // collections costs about 3 MB, and labels come in many sizes.
  OpenFace& f = fonts_[std::make_pair(bold, face)];
  // A failure sticks to this weight and face; only the first one for a file is reported, as
  // several faces share it.
  if (f.failed) return nullptr;
  if (!f.font) {
    const std::string& path = bold ? bold_path_ : regular_path_;
    f.font = TTF_OpenFontIndex(path.c_str(), pixel_size, face);
    f.size = pixel_size;
    if (!f.font) {
      f.failed = true;
      if (reported_.insert(path).second)
        errors_.push_back("cannot read font " + path + " (" + TTF_GetError() + "); labels set in it are not drawn");
      return nullptr;
    }
  } else if (f.size != pixel_size) {
    // The handle is shared: a later call for the same face at another size changes the font an
    // earlier caller still holds.
    if (TTF_SetFontSize(f.font, pixel_size) != 0) return nullptr;
    f.size = pixel_size;
  }
  return f.font;
}

SDL_Surface* TextPainter::Render(const Request& r) {
  int size = std::max(kSmallestPixelSize, r.pixel_size);
  TTF_Font* font = Font(r.bold, r.face, size);
  if (!font) return nullptr;
  // Characters the font cannot draw become a visible box, never a gap.
  std::string text;
  for (char32_t c : DecodeUtf8(r.text)) {
    // Newlines pass through to BreakLines; other control characters, tabs included, become boxes.
    const bool drawable = c == U'\n' || (c >= 0x20 && TTF_GlyphIsProvided32(font, c) != 0);
    AppendUtf8(text, drawable ? c : kMissingGlyphBox);
  }
  std::vector<std::string> lines;
  while (true) {
    font = Font(r.bold, r.face, size);
    if (!font) return nullptr;
    const auto measure = [&](const std::string& s) {
      int w = 0, h = 0;
      TTF_SizeUTF8(font, s.c_str(), &w, &h);
      return w;
    };
    lines = BreakLines(text, r.box_w, measure);
    // A word wider than the box (likelier in large text) shrinks the label as too many lines do.
    int widest = 0;
    for (const auto& l : lines) widest = std::max(widest, measure(l));
    const int height = static_cast<int>(lines.size()) * TTF_FontLineSkip(font);
    if ((height <= r.box_h && widest <= r.box_w) || size <= kSmallestPixelSize) break;
    // Rounding down takes off at least a pixel each time, so the loop ends: 24, 21, 18, 16 and so
    // on to 6. At 6 the text is accepted even if it still overflows.
    size = std::max(kSmallestPixelSize, static_cast<int>(static_cast<float>(size) * kShrinkStep));
  }
  const int skip = TTF_FontLineSkip(font);
  std::vector<SDL_Surface*> rendered;
  int width = 1;
  for (const auto& l : lines) {
    SDL_Surface* s =
        l.empty() ? nullptr : TTF_RenderUTF8_Blended(font, l.c_str(), SDL_Color{r.ink.r, r.ink.g, r.ink.b, 255});
    if (s) width = std::max(width, s->w);
    // Empty lines keep a null slot, so the index still gives each line's height in the block.
    rendered.push_back(s);
  }
  const int height = std::max(1, skip * static_cast<int>(lines.size()));
  SDL_Surface* block = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
  // Clear pixels carry the ink colour too, so smoothing at a glyph's edge does not mix in black.
  if (block) SDL_FillRect(block, nullptr, SDL_MapRGBA(block->format, r.ink.r, r.ink.g, r.ink.b, 0));
  for (std::size_t i = 0; i < rendered.size(); ++i) {
    SDL_Surface* s = rendered[i];
    if (!s) continue;
    if (block) {
      // In a block 100 wide, a line of 60 starts at 0, 40 or 20 for left, right or centre.
      const int x = r.align == host::Align::Left    ? 0
                    : r.align == host::Align::Right ? width - s->w
                                                    : (width - s->w) / 2;
      SDL_Rect dst{x, static_cast<int>(i) * skip, s->w, s->h};
      SDL_SetSurfaceBlendMode(s, SDL_BLENDMODE_NONE);  // lines do not overlap: copy as is
      SDL_BlitSurface(s, nullptr, block, &dst);
    }
    SDL_FreeSurface(s);
  }
  return block;
}

const TextPainter::Block* TextPainter::Get(const Request& r) {
  if (auto it = entries_.find(r); it != entries_.end()) {
    // Splicing moves the node without invalidating the iterator its entry holds.
    lru_.splice(lru_.begin(), lru_, it->second.lru);
    it->second.stamp = frame_;
    return &it->second.block;
  }
  SDL_Surface* s = Render(r);
  if (!s) return nullptr;
  SDL_Texture* t = SDL_CreateTextureFromSurface(renderer_, s);
  Entry e;
  e.block = {t, s->w, s->h};
  e.bytes = static_cast<std::size_t>(s->w) * static_cast<std::size_t>(s->h) * 4;
  SDL_FreeSurface(s);
  if (!t) return nullptr;
  SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  lru_.push_front(r);
  e.lru = lru_.begin();
  e.stamp = frame_;
  bytes_ += e.bytes;
  // Map nodes stay put, so this pointer survives later insertions, until its entry is evicted or
  // cleared.
  return &(entries_[r] = e).block;
}

void TextPainter::EndFrame() {
  while (bytes_ > budget_ && !lru_.empty()) {
    auto it = entries_.find(lru_.back());
    // Everything further forward was used at least as recently, so the current frame's labels stay
    // even when they alone exceed the budget.
    if (it->second.stamp >= frame_) break;
    bytes_ -= it->second.bytes;
    SDL_DestroyTexture(it->second.block.texture);
    entries_.erase(it);
    lru_.pop_back();
  }
  ++frame_;
}

void TextPainter::Clear() {
  for (auto& [k, e] : entries_) SDL_DestroyTexture(e.block.texture);
  entries_.clear();
  lru_.clear();
  bytes_ = 0;
}

}  // namespace platform
