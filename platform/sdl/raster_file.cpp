#include "platform/sdl/raster_file.h"

#include <webp/decode.h>
#include <sys/stat.h>

#include <cmath>

#include "host/data_file.h"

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

// Whether a raster of rw x rh can show a picture drawn at w x h: its own size or up to half
// smaller, the same shape to a pixel.
bool Fits(long long rw, long long rh, int w, int h) {
  if (rw <= 0 || rh <= 0 || w > rw || h > rh || 2LL * w < rw || 2LL * h < rh) return false;
  const double s = static_cast<double>(w) / static_cast<double>(rw);
  return std::abs(static_cast<double>(rh) * s - h) <= 1.0;
}
}  // namespace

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
  if (!bytes) return nullptr;
  // Decoded straight into a surface in the byte order of ARGB (XRGB when nothing is
  // transparent), the format the game draws from, then scaled smoothly if it is drawn smaller.
  // (libwebp's own scaler takes twice as long as decoding and SDL's scaling together.)
  WebPDecoderConfig config;
  if (!WebPInitDecoderConfig(&config)) return nullptr;
  const auto* data = reinterpret_cast<const uint8_t*>(bytes->data());
  if (WebPGetFeatures(data, bytes->size(), &config.input) != VP8_STATUS_OK ||
      !Fits(config.input.width, config.input.height, w, h))
    return nullptr;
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
  if (full->w == w && full->h == h) return full;
  SDL_Surface* scaled = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, format);
  if (scaled && SDL_SoftStretchLinear(full, nullptr, scaled, nullptr) != 0) {
    SDL_FreeSurface(scaled);
    scaled = nullptr;
  }
  SDL_FreeSurface(full);
  return scaled;
}

}  // namespace platform
