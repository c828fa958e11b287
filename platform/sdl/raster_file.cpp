#include "platform/sdl/raster_file.h"

#include <SDL_image.h>
#include <sys/stat.h>

#include <cmath>
#include <cstdint>

#include "host/data_file.h"

namespace platform {

namespace {
// A raster is a few hundred kilobytes; anything far larger is not one of the build's.
constexpr std::size_t kMaxRasterBytes = std::size_t{32} << 20;

std::uint32_t Le(const std::string& b, std::size_t at, int bytes) {
  std::uint32_t v = 0;
  for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(b[at + static_cast<std::size_t>(i)]);
  return v;
}

// Nanoseconds since the epoch of the file's last change; -1 when it cannot be read.
long long ChangedAt(const std::string& path) {
  struct stat st {};
  if (stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return -1;
  return static_cast<long long>(st.st_mtim.tv_sec) * 1000000000LL + st.st_mtim.tv_nsec;
}

// Whether a raster of rw x rh can show a picture drawn at w x h: its own size or up to half
// smaller, the same shape to a pixel.
bool Fits(long long rw, long long rh, int w, int h) {
  if (rw <= 0 || rh <= 0 || w > rw || h > rh || 2LL * w < rw || 2LL * h < rh) return false;
  const double s = static_cast<double>(w) / static_cast<double>(rw);
  return std::abs(static_cast<double>(rh) * s - h) <= 1.0;
}
}  // namespace

bool WebpSize(const std::string& b, long long* w, long long* h) {
  if (b.size() < 30 || b.compare(0, 4, "RIFF") != 0 || b.compare(8, 4, "WEBP") != 0) return false;
  const std::string chunk = b.substr(12, 4);
  if (chunk == "VP8L") {  // lossless: a signature byte, then 14 bits each of width-1 and height-1
    if (static_cast<unsigned char>(b[20]) != 0x2f) return false;
    const std::uint32_t bits = Le(b, 21, 4);
    *w = (bits & 0x3fff) + 1;
    *h = ((bits >> 14) & 0x3fff) + 1;
    return true;
  }
  if (chunk == "VP8X") {  // extended: 24 bits each of width-1 and height-1
    *w = Le(b, 24, 3) + 1;
    *h = Le(b, 27, 3) + 1;
    return true;
  }
  if (chunk == "VP8 ") {  // lossy: after the frame tag and start code, 14 bits each
    if (static_cast<unsigned char>(b[23]) != 0x9d || static_cast<unsigned char>(b[24]) != 0x01 ||
        static_cast<unsigned char>(b[25]) != 0x2a)
      return false;
    *w = Le(b, 26, 2) & 0x3fff;
    *h = Le(b, 28, 2) & 0x3fff;
    return true;
  }
  return false;
}

std::string RasterFiles::RasterPath(const std::string& svg_path) const {
  const std::string prefix = svg_dir_ + "/";
  if (raster_dir_.empty() || svg_path.compare(0, prefix.size(), prefix) != 0) return {};
  return raster_dir_ + "/" + svg_path.substr(prefix.size()) + ".webp";
}

SDL_Surface* RasterFiles::Load(const std::string& svg_path, int w, int h) const {
  const std::string path = RasterPath(svg_path);
  if (path.empty()) return nullptr;
  const long long raster_at = ChangedAt(path);
  if (raster_at < 0 || raster_at < ChangedAt(svg_path)) return nullptr;  // none, or older than its SVG
  std::string why;
  const auto bytes = host::ReadDataFile(path, kMaxRasterBytes, &why);
  long long rw = 0, rh = 0;
  if (!bytes || !WebpSize(*bytes, &rw, &rh) || !Fits(rw, rh, w, h)) return nullptr;
  SDL_Surface* decoded = nullptr;
  if (SDL_RWops* rwops = SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size()))) {
    decoded = IMG_LoadTyped_RW(rwops, 0, "WEBP");
    SDL_RWclose(rwops);
  }
  if (!decoded) return nullptr;
  if (decoded->w != rw || decoded->h != rh) {  // the header said otherwise: not to be trusted
    SDL_FreeSurface(decoded);
    return nullptr;
  }
  if (decoded->w == w && decoded->h == h) return decoded;
  // Smaller than made: a smooth scale, between surfaces of one 32-bit format (what the
  // scaler takes; the decoder gives 32 bits whenever the raster has transparent pixels).
  SDL_Surface* src = decoded;
  if (decoded->format->BytesPerPixel != 4) {
    src = SDL_ConvertSurfaceFormat(decoded, SDL_PIXELFORMAT_RGB888, 0);
    SDL_FreeSurface(decoded);
    if (!src) return nullptr;
  }
  SDL_Surface* scaled = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, src->format->format);
  if (scaled && SDL_SoftStretchLinear(src, nullptr, scaled, nullptr) != 0) {
    SDL_FreeSurface(scaled);
    scaled = nullptr;
  }
  SDL_FreeSurface(src);
  return scaled;
}

}  // namespace platform
