#include "platform/sdl/raster_file.h"

#include <sys/stat.h>
#include <webp/decode.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <fstream>
#include <optional>

#include "host/data_file.h"
#include "platform/sdl/raster_sizes.h"

namespace platform {

namespace {
// A raster is a few hundred kilobytes; anything far larger is not one of the build's.
constexpr std::size_t kMaxRasterBytes = std::size_t{32} << 20;

// Nanoseconds since the epoch of the file's last change; -1 when it cannot be read.
long long ChangedAt(const std::string& path) {
  struct stat st {};
  if (stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return -1;
  return static_cast<long long>(st.st_mtim.tv_sec) * 1000000000LL + st.st_mtim.tv_nsec;
}

// Whether a raster of rw x rh can show a picture drawn at w x h as sharply: its own size or
// up to half smaller, the same shape to a pixel.
bool Fits(long long rw, long long rh, int w, int h) {
  if (rw <= 0 || rh <= 0 || w > rw || h > rh || 2LL * w < rw || 2LL * h < rh) return false;
  const double s = static_cast<double>(w) / static_cast<double>(rw);
  return std::abs(static_cast<double>(rh) * s - h) <= 1.0;
}

// What libwebp reads of a raster's header: its size, and whether it has transparency.
// Only the first bytes are read, so choosing among a picture's rasters reads one whole.
std::optional<WebPBitstreamFeatures> ReadHeader(const std::string& path) {
  constexpr std::size_t kHeaderBytes = 64;  // RIFF, then the VP8X or VP8L header
  char head[kHeaderBytes];
  std::ifstream in(path, std::ios::binary);
  in.read(head, kHeaderBytes);
  WebPBitstreamFeatures f{};
  if (WebPGetFeatures(reinterpret_cast<const uint8_t*>(head), static_cast<std::size_t>(in.gcount()), &f) !=
      VP8_STATUS_OK)
    return std::nullopt;
  return f;
}

struct Header {
  std::string path;
  WebPBitstreamFeatures features{};
};

// Decoded straight into a surface in the byte order of ARGB (XRGB when nothing is
// transparent), the format the game draws from, then scaled smoothly to w x h.
// (libwebp's own scaler takes twice as long as decoding and SDL's scaling together.)
SDL_Surface* Decode(const Header& header, int w, int h) {
  std::string why;
  const auto bytes = host::ReadDataFile(header.path, kMaxRasterBytes, &why);
  WebPDecoderConfig config;
  if (!bytes || !WebPInitDecoderConfig(&config)) return nullptr;
  const auto* data = reinterpret_cast<const uint8_t*>(bytes->data());
  // Read again whole: the file may have been made anew since its header was read.
  if (WebPGetFeatures(data, bytes->size(), &config.input) != VP8_STATUS_OK) return nullptr;
  const Uint32 format = config.input.has_alpha ? SDL_PIXELFORMAT_ARGB8888 : SDL_PIXELFORMAT_RGB888;
  SDL_Surface* full = SDL_CreateRGBSurfaceWithFormat(0, config.input.width, config.input.height, 32, format);
  if (!full) return nullptr;
  // ARGB8888 is B, G, R, A in memory on a little-endian machine, A, R, G, B on a big-endian one.
  config.output.colorspace = SDL_BYTEORDER == SDL_LIL_ENDIAN ? MODE_BGRA : MODE_ARGB;
  config.output.is_external_memory = 1;
  config.output.u.RGBA.rgba = static_cast<uint8_t*>(full->pixels);
  config.output.u.RGBA.stride = full->pitch;
  config.output.u.RGBA.size = static_cast<size_t>(full->pitch) * static_cast<size_t>(full->h);
  const bool decoded = WebPDecode(data, bytes->size(), &config) == VP8_STATUS_OK;
  WebPFreeDecBuffer(&config.output);
  if (!decoded) {
    SDL_FreeSurface(full);
    return nullptr;
  }
  // Halved while more than twice the size drawn: a smooth scale samples four pixels, so a
  // larger step would skip some and break thin lines.
  while (full->w >= 2 * w && full->h >= 2 * h && full->w >= 2 && full->h >= 2) {
    SDL_Surface* half = SDL_CreateRGBSurfaceWithFormat(0, full->w / 2, full->h / 2, 32, format);
    if (!half || SDL_SoftStretchLinear(full, nullptr, half, nullptr) != 0) {
      SDL_FreeSurface(half);
      break;
    }
    SDL_FreeSurface(full);
    full = half;
  }
  if (full->w == w && full->h == h) return full;
  SDL_Surface* scaled = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, format);
  if (scaled && SDL_SoftStretchLinear(full, nullptr, scaled, nullptr) != 0) {
    SDL_FreeSurface(scaled);
    scaled = nullptr;
  }
  SDL_FreeSurface(full);
  return scaled;
}
// A raster this many pixels or more to a byte of its file is all but certainly one plain
// colour (a cover over the whole window takes 132 bytes); a panel's rounded edges take a
// byte for every few hundred pixels. Only rasters of a megapixel or more are looked at:
// smaller ones decoded whole hold under 8 MB.
constexpr long long kPlainPixelsPerByte = 4096;
constexpr long long kPlainMinPixels = 1LL << 20;

// One row of the picture's colour at w pixels, when its raster at `header` is of one plain
// colour: told from its smallest raster (`smallest`; a picture's rasters are the one picture
// at several sizes), so a cover over the whole window is never decoded whole, which
// libwebp's lossless decoder does twice over (its own copy and the surface: 16 MB at
// 1080 x 1920). The caller holds the row as the picture's h rows. None otherwise.
SDL_Surface* OneColour(const Header& header, const Header& smallest, int w) {
  struct stat st {};
  const long long pixels = static_cast<long long>(header.features.width) * header.features.height;
  if (pixels < kPlainMinPixels || stat(header.path.c_str(), &st) != 0 ||
      static_cast<long long>(st.st_size) * kPlainPixelsPerByte > pixels)
    return nullptr;
  SDL_Surface* small = Decode(smallest, smallest.features.width, smallest.features.height);
  if (!small) return nullptr;
  const Uint32 first = *static_cast<const Uint32*>(small->pixels);
  bool plain = true;
  for (int y = 0; y < small->h && plain; ++y) {
    const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(small->pixels) +
                                                      static_cast<std::ptrdiff_t>(y) * small->pitch);
    plain = std::all_of(row, row + small->w, [first](Uint32 px) { return px == first; });
  }
  SDL_Surface* row = plain ? SDL_CreateRGBSurfaceWithFormat(0, w, 1, 32, small->format->format) : nullptr;
  if (row) SDL_FillRect(row, nullptr, first);
  SDL_FreeSurface(small);
  return row;
}
}  // namespace

std::string RasterFiles::RasterPath(const std::string& svg_path, const RasterScale& scale) const {
  for (const Root& r : roots_) {
    const std::string prefix = r.svg_dir + "/";
    if (svg_path.compare(0, prefix.size(), prefix) == 0)
      return r.raster_dir + "/" + RasterName(svg_path.substr(prefix.size()), scale);
  }
  return {};
}

SDL_Surface* RasterFiles::Load(const std::string& svg_path, int w, int h, bool at_any_size) const {
  const long long svg_at = ChangedAt(svg_path);
  // The smallest raster that shows the picture as sharply; at any size, the smallest one
  // at least as large as drawn, else the largest.
  std::optional<Header> best;
  std::optional<Header> smallest;  // the scales go from the smallest up
  for (const RasterScale& scale : kRasterScales) {
    std::string path = RasterPath(svg_path, scale);
    if (path.empty()) return nullptr;
    const long long raster_at = ChangedAt(path);
    if (raster_at < 0 || raster_at < svg_at) continue;  // none, or older than its SVG
    const auto features = ReadHeader(path);
    if (!features) continue;
    Header header{std::move(path), *features};
    if (!smallest) smallest = header;
    if (Fits(header.features.width, header.features.height, w, h)) {
      best = std::move(header);
      break;
    }
    if (!at_any_size) continue;
    const bool large_enough = header.features.width >= w && header.features.height >= h;
    const bool best_large_enough = best && best->features.width >= w && best->features.height >= h;
    if (!best || (large_enough && !best_large_enough) ||
        (large_enough == best_large_enough &&
         (large_enough ? header.features.width < best->features.width : header.features.width > best->features.width)))
      best = std::move(header);
  }
  if (!best) return nullptr;
  if (h > 1)
    if (SDL_Surface* row = OneColour(*best, *smallest, w)) return row;
  return Decode(*best, w, h);
}

}  // namespace platform
