#include "platform/sdl/packed_picture.h"

#include <zstd.h>

#include <cstring>
#include <memory>
#include <new>
#include <thread>
#include <vector>

#include "host/cpus.h"

namespace platform {

namespace {
constexpr int kLevel = 1;  // the fastest of zstd's ordinary levels: most of its ratio, at speed
// A picture of this many bytes or more (a view: 3.5 MB at 1035 x 1840) is packed in two
// bands of rows, each a zstd frame of its own, so that where there is a second core the two
// unpack at once: unpacking a view whose walls carry grain takes 4 to 6 ms on one.
constexpr std::size_t kBandedBytes = std::size_t{1} << 20;
constexpr int kBands = 2;

std::size_t RowBytes(int w) { return static_cast<std::size_t>(w) * 4; }
int BandTop(int h, int bands, int i) { return static_cast<int>(static_cast<long long>(h) * i / bands); }

// Packs `n` bytes at `src` as one zstd frame appended to `out`, in one pass into room that
// grows as it fills: a view whose walls and wood carry grain packs to about a third, the
// room's flat colours far smaller. Room for the worst case up front held 3.5 MB beside each
// view being packed, and packing again once a first guess proved too small cost a worker as
// much time as decoding the view. False when zstd fails.
bool PackFrame(const unsigned char* src, std::size_t n, std::string* out) {
  const std::unique_ptr<ZSTD_CCtx, decltype(&ZSTD_freeCCtx)> cx(ZSTD_createCCtx(), &ZSTD_freeCCtx);
  if (!cx) return false;
  ZSTD_CCtx_setParameter(cx.get(), ZSTD_c_compressionLevel, kLevel);
  ZSTD_CCtx_setPledgedSrcSize(cx.get(), n);
  const std::size_t start = out->size();
  out->resize(start + n / 4 + 1024);
  ZSTD_inBuffer in{src, n, 0};
  ZSTD_outBuffer o{out->data() + start, out->size() - start, 0};
  std::size_t left = 1;
  while (left != 0) {
    left = ZSTD_compressStream2(cx.get(), &o, &in, ZSTD_e_end);
    if (ZSTD_isError(left)) return false;
    if (left != 0 && o.pos == o.size) {
      out->resize(out->size() + (out->size() - start) / 2);
      o.dst = out->data() + start;
      o.size = out->size() - start;
    }
  }
  out->resize(start + o.pos);
  return true;
}

// Whether unpacking may use a second thread: only where the process may run on two cores.
bool TwoCores() {
  static const bool two = host::UsableCpus() > 1;
  return two;
}
}  // namespace

PackedPicture Pack(const SDL_Surface* s, RepeatedRows rows) try {
  PackedPicture p;
  if (!s || s->format->BytesPerPixel != 4 || s->w <= 0 || s->h <= 0) return p;
  const std::size_t row = RowBytes(s->w);
  const std::size_t raw = row * static_cast<std::size_t>(s->h);
  // Rows are packed as one run of bytes; a surface whose rows are padded is copied first.
  std::vector<unsigned char> tight;
  const auto* src = static_cast<const unsigned char*>(s->pixels);
  if (static_cast<std::size_t>(s->pitch) != row) {
    tight.resize(raw);
    for (int y = 0; y < s->h; ++y)
      std::memcpy(tight.data() + row * static_cast<std::size_t>(y), src + static_cast<std::size_t>(s->pitch) * y,
                  row);
    src = tight.data();
  }
  const int bands = raw >= kBandedBytes && s->h >= kBands ? kBands : 1;
  for (int i = 0; i < bands; ++i) {
    const int top = BandTop(s->h, bands, i), bottom = BandTop(s->h, bands, i + 1);
    if (!PackFrame(src + row * static_cast<std::size_t>(top), row * static_cast<std::size_t>(bottom - top),
                   &p.bytes))
      return {};
    p.band_ends.push_back(p.bytes.size());
  }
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
  auto* dst = static_cast<unsigned char*>(pixels);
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
  // Each band is a frame of its own, unpacked into its rows; false when one is cut short,
  // is not zstd, or is not the size its rows are.
  const int bands = static_cast<int>(p.band_ends.size());
  auto band = [&](int i) {
    const std::size_t from = i == 0 ? 0 : p.band_ends[static_cast<std::size_t>(i) - 1];
    const std::size_t to = p.band_ends[static_cast<std::size_t>(i)];
    if (to < from || to > p.bytes.size()) return false;
    const int top = BandTop(p.h, bands, i), bottom = BandTop(p.h, bands, i + 1);
    const std::size_t want = row * static_cast<std::size_t>(bottom - top);
    const std::size_t n =
        ZSTD_decompress(dst + row * static_cast<std::size_t>(top), want, p.bytes.data() + from, to - from);
    return !ZSTD_isError(n) && n == want;
  };
  bool whole = bands > 0;
  if (bands > 1 && TwoCores()) {
    // The other bands on a second core meanwhile.
    bool rest = true;
    std::thread helper([&] {
      for (int i = 1; i < bands; ++i) rest = band(i) && rest;
    });
    whole = band(0);
    helper.join();
    whole = whole && rest;
  } else {
    for (int i = 0; i < bands; ++i) whole = band(i) && whole;
  }
  if (!tight.empty() && whole)
    for (int y = 0; y < p.h; ++y)
      std::memcpy(static_cast<unsigned char*>(pixels) + static_cast<std::size_t>(pitch) * y,
                  tight.data() + row * static_cast<std::size_t>(y), row);
  SDL_UnlockTexture(t);
  if (!whole) {
    SDL_SetError("a packed picture of %d x %d did not unpack whole", p.w, p.h);
    SDL_DestroyTexture(t);
    return nullptr;
  }
  return t;
}

}  // namespace platform
