#include "platform/sdl/raster_file.h"

#include <webp/decode.h>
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
  // Decoded straight into a surface in the byte order of ARGB (XRGB when nothing is
  // transparent), the format the game draws from, then scaled smoothly if it is drawn smaller.
  // (libwebp's own scaler takes twice as long as decoding and SDL's scaling together.)
  WebPDecoderConfig config;
  if (!WebPInitDecoderConfig(&config)) return nullptr;
  const auto* data = reinterpret_cast<const uint8_t*>(bytes->data());
  if (WebPGetFeatures(data, bytes->size(), &config.input) != VP8_STATUS_OK || config.input.width != rw ||
      config.input.height != rh)
    return nullptr;  // the header said otherwise: not to be trusted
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
