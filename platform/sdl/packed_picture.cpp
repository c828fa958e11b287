#include "platform/sdl/packed_picture.h"

#include <zstd.h>
#include <zstd_errors.h>

#include <cstring>
#include <memory>
#include <new>
#include <vector>

namespace platform {

namespace {
constexpr int kLevel = 1;  // the fastest of zstd's ordinary levels: most of its ratio, at speed
std::size_t RowBytes(int w) { return static_cast<std::size_t>(w) * 4; }
}  // namespace

PackedPicture Pack(const SDL_Surface* s, RepeatedRows rows) try {
  PackedPicture p;
  if (!s || s->format->BytesPerPixel != 4 || s->w <= 0 || s->h <= 0) return p;
  const std::size_t row = RowBytes(s->w);
  const std::size_t raw = row * static_cast<std::size_t>(s->h);
  // Rows are packed as one run of bytes; a surface whose rows are padded is copied first.
  std::vector<unsigned char> tight;
  const void* src = s->pixels;
  if (static_cast<std::size_t>(s->pitch) != row) {
    tight.resize(raw);
    for (int y = 0; y < s->h; ++y)
      std::memcpy(tight.data() + row * static_cast<std::size_t>(y),
                  static_cast<const unsigned char*>(s->pixels) + static_cast<std::size_t>(s->pitch) * y, row);
    src = tight.data();
  }
  // Packed in one pass into room that grows as it fills: a view whose walls and wood carry
  // grain packs to about a third, the room's flat colours far smaller. Room for the worst
  // case up front held 3.5 MB beside each view being packed, and packing again once a first
  // guess proved too small cost a worker as much time as decoding the view.
  const std::unique_ptr<ZSTD_CCtx, decltype(&ZSTD_freeCCtx)> cx(ZSTD_createCCtx(), &ZSTD_freeCCtx);
  if (!cx) return p;
  ZSTD_CCtx_setParameter(cx.get(), ZSTD_c_compressionLevel, kLevel);
  ZSTD_CCtx_setPledgedSrcSize(cx.get(), raw);
  p.bytes.resize(raw / 4 + 1024);
  ZSTD_inBuffer in{src, raw, 0};
  ZSTD_outBuffer out{p.bytes.data(), p.bytes.size(), 0};
  std::size_t left = 1;
  while (left != 0) {
    left = ZSTD_compressStream2(cx.get(), &out, &in, ZSTD_e_end);
    if (ZSTD_isError(left)) break;
    if (left != 0 && out.pos == out.size) {
      p.bytes.resize(p.bytes.size() + p.bytes.size() / 2);
      out.dst = p.bytes.data();
      out.size = p.bytes.size();
    }
  }
  if (ZSTD_isError(left)) return {};
  const std::size_t n = out.pos;
  p.bytes.resize(n);
  p.bytes.shrink_to_fit();
  p.w = s->w;
  p.h = s->h;
  p.format = s->format->format;
  p.rows = rows;
  return p;
} catch (const std::bad_alloc&) {
  return {};  // memory is short: the picture is made again when it is drawn
}

SDL_Texture* Unpack(SDL_Renderer* renderer, const PackedPicture& p, SDL_Texture* into) {
  if (into) {
    Uint32 format = 0;
    int access = 0, w = 0, h = 0;
    if (p.empty() || SDL_QueryTexture(into, &format, &access, &w, &h) != 0 || format != p.format ||
        access != SDL_TEXTUREACCESS_STREAMING || w != p.w || h != p.h) {
      SDL_DestroyTexture(into);
      into = nullptr;
    }
  }
  if (p.empty()) return nullptr;
  // A streaming texture hands out its own pixels (the software renderer's are a plain
  // surface), so the picture is unpacked once, into place.
  SDL_Texture* t = into ? into : SDL_CreateTexture(renderer, p.format, SDL_TEXTUREACCESS_STREAMING, p.w, p.h);
  if (!t) return nullptr;
  void* pixels = nullptr;
  int pitch = 0;
  if (SDL_LockTexture(t, nullptr, &pixels, &pitch) != 0) {
    SDL_DestroyTexture(t);
    return nullptr;
  }
  const std::size_t row = RowBytes(p.w);
  const std::size_t raw = row * static_cast<std::size_t>(p.h);
  std::vector<unsigned char> tight;
  void* dst = pixels;
  if (static_cast<std::size_t>(pitch) != row) {
    try {
      tight.resize(raw);
    } catch (const std::bad_alloc&) {
      SDL_UnlockTexture(t);
      SDL_DestroyTexture(t);
      SDL_SetError("no memory to unpack a picture of %d x %d", p.w, p.h);
      return nullptr;
    }
    dst = tight.data();
  }
  const std::size_t n = ZSTD_decompress(dst, raw, p.bytes.data(), p.bytes.size());
  if (!tight.empty() && n == raw)
    for (int y = 0; y < p.h; ++y)
      std::memcpy(static_cast<unsigned char*>(pixels) + static_cast<std::size_t>(pitch) * y,
                  tight.data() + row * static_cast<std::size_t>(y), row);
  SDL_UnlockTexture(t);
  if (ZSTD_isError(n) || n != raw) {
    SDL_SetError("a packed picture of %d x %d did not unpack whole", p.w, p.h);
    SDL_DestroyTexture(t);
    return nullptr;
  }
  return t;
}

}  // namespace platform
