#include "tools/prerender/prerender.h"

#include <librsvg/rsvg.h>
#include <webp/encode.h>

#include <atomic>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <regex>
#include <set>
#include <thread>

#include "host/data_file.h"
#include "platform/sdl/raster_sizes.h"

namespace tools {

namespace fs = std::filesystem;

namespace {

constexpr int kEffort = 1;  // libwebp's lossless presets run from 0 (fastest) to 9
constexpr std::size_t kMaxSvgBytes = std::size_t{16} << 20;  // the game's SVGs are a few kilobytes

// The picture drawn by librsvg at w x h (the whole of SVG: filters, clip paths, masks,
// text), in straight (not premultiplied) RGBA bytes; empty with `why` set when it fails.
std::vector<uint8_t> Draw(const std::string& svg, int w, int h, std::string* why) {
  GError* err = nullptr;
  RsvgHandle* handle = rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(svg.data()), svg.size(), &err);
  if (!handle) {
    *why = std::string("cannot read as SVG: ") + (err ? err->message : "unknown error");
    if (err) g_error_free(err);
    return {};
  }
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
  cairo_t* cr = cairo_create(surface);
  const RsvgRectangle viewport{0, 0, static_cast<double>(w), static_cast<double>(h)};
  const bool drawn = rsvg_handle_render_document(handle, cr, &viewport, &err);
  cairo_destroy(cr);
  g_object_unref(handle);
  std::vector<uint8_t> rgba;
  if (!drawn) {
    *why = std::string("cannot rasterise: ") + (err ? err->message : "unknown error");
    if (err) g_error_free(err);
  } else {
    cairo_surface_flush(surface);
    const auto* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    rgba.resize(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4);
    for (int y = 0; y < h; ++y) {
      const auto* row = reinterpret_cast<const uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride);
      uint8_t* out = rgba.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(w) * 4;
      for (int x = 0; x < w; ++x, out += 4) {
        // Cairo holds premultiplied ARGB in a native 32-bit word.
        const uint32_t px = row[x];
        const uint32_t a = px >> 24;
        const auto straight = [a](uint32_t c) { return static_cast<uint8_t>(a ? (c * 255 + a / 2) / a : 0); };
        out[0] = straight((px >> 16) & 255);
        out[1] = straight((px >> 8) & 255);
        out[2] = straight(px & 255);
        out[3] = static_cast<uint8_t>(a);
      }
    }
  }
  cairo_surface_destroy(surface);
  return rgba;
}

// Writes w x h RGBA pixels as lossless WebP to `out`, through a temporary file renamed
// into place.
std::string Write(const std::vector<uint8_t>& rgba, int w, int h, const fs::path& out) {
  // Lossless at a low effort: the files come out a little larger than at the top effort,
  // decode as fast, and a whole build's worth is made in seconds.
  WebPConfig config;
  WebPPicture picture;
  WebPMemoryWriter writer;
  WebPMemoryWriterInit(&writer);
  bool encoded = WebPConfigInit(&config) && WebPConfigLosslessPreset(&config, kEffort) && WebPPictureInit(&picture);
  if (encoded) {
    config.exact = 1;  // keep the colour of transparent pixels: the game's scaling blends them
    picture.use_argb = 1;
    picture.width = w;
    picture.height = h;
    picture.writer = WebPMemoryWrite;
    picture.custom_ptr = &writer;
    encoded = WebPPictureImportRGBA(&picture, rgba.data(), w * 4) && WebPEncode(&config, &picture);
    WebPPictureFree(&picture);
  }
  if (!encoded) {
    WebPMemoryWriterClear(&writer);
    return "cannot encode as WebP";
  }
  std::error_code ec;
  fs::create_directories(out.parent_path(), ec);
  const fs::path tmp = out.string() + ".tmp";
  {
    std::ofstream f(tmp, std::ios::binary | std::ios::trunc);
    f.write(reinterpret_cast<const char*>(writer.mem), static_cast<std::streamsize>(writer.size));
    f.close();
    WebPMemoryWriterClear(&writer);
    if (!f) return "cannot write " + tmp.string();
  }
  fs::rename(tmp, out, ec);
  if (ec) return "cannot rename " + tmp.string() + ": " + ec.message();
  return {};
}

// Every raster of one picture, at each of the sizes the window draws from.
std::string Make(const std::string& svg, int w, int h, const fs::path& rasters, const std::string& rel) {
  for (const platform::RasterScale& scale : platform::kRasterScales) {
    const int rw = platform::RasterSide(w, scale), rh = platform::RasterSide(h, scale);
    std::string why;
    const std::vector<uint8_t> rgba = Draw(svg, rw, rh, &why);
    if (rgba.empty()) return why;
    why = Write(rgba, rw, rh, rasters / platform::RasterName(rel, scale));
    if (!why.empty()) return why;
  }
  return {};
}

}  // namespace

bool SvgSize(const std::string& text, int* w, int* h) {
  static const std::regex root(R"(<svg\b[^>]*>)");
  std::smatch m;
  if (!std::regex_search(text, m, root)) return false;
  const std::string tag = m.str();
  auto attribute = [&](const char* name, int* v) {
    const std::regex a(std::string(R"(\s)") + name + R"re(\s*=\s*["']\s*([0-9]+(\.[0-9]+)?)\s*(px)?\s*["'])re");
    std::smatch am;
    if (!std::regex_search(tag, am, a)) return false;
    *v = static_cast<int>(std::lround(std::stod(am[1].str())));
    return *v > 0;
  };
  return attribute("width", w) && attribute("height", h);
}

PrerenderReport Prerender(const std::string& pictures, const std::string& rasters, long min_pixels, unsigned jobs) {
  PrerenderReport report;
  std::vector<fs::path> svgs;
  std::error_code ec;
  for (fs::recursive_directory_iterator it(pictures, ec), end; !ec && it != end; it.increment(ec))
    if (it->is_regular_file() && it->path().extension() == ".svg") svgs.push_back(it->path());
  if (ec) {
    report.errors.push_back(pictures + ": " + ec.message());
    return report;
  }

  std::mutex mu;
  std::set<fs::path> wanted;  // every raster that should be there when done
  std::atomic<std::size_t> next{0};
  auto work = [&] {
    for (std::size_t i = next++; i < svgs.size(); i = next++) {
      const fs::path& svg = svgs[i];
      const std::string rel = fs::relative(svg, pictures).string();
      int w = 0, h = 0;
      std::string why;
      const auto text = host::ReadDataFile(svg.string(), kMaxSvgBytes, &why);
      if (!text) {
        std::lock_guard lock(mu);
        report.errors.push_back(svg.string() + ": cannot read (" + why + ")");
        continue;
      }
      const bool needs = platform::NeedsBuildRaster(*text);
      if (!SvgSize(*text, &w, &h) || (!needs && static_cast<long>(w) * h < min_pixels)) {
        if (needs) {
          std::lock_guard lock(mu);
          report.errors.push_back(svg.string() + ": gives no width and height, which its rasters need");
          continue;
        }
        std::lock_guard lock(mu);
        ++report.small;
        continue;
      }
      bool current = true;
      std::error_code e;
      const auto svg_at = fs::last_write_time(svg, e);
      for (const platform::RasterScale& scale : platform::kRasterScales) {
        const fs::path out = fs::path(rasters) / platform::RasterName(rel, scale);
        {
          std::lock_guard lock(mu);
          wanted.insert(out.lexically_normal());
        }
        std::error_code oe;
        if (!fs::exists(out, oe) || fs::last_write_time(out, oe) < svg_at) current = false;
      }
      if (!current) why = Make(*text, w, h, rasters, rel);
      std::lock_guard lock(mu);
      if (current)
        ++report.current;
      else if (why.empty())
        ++report.made;
      else
        report.errors.push_back(svg.string() + ": " + why);
    }
  };
  std::vector<std::thread> threads;
  for (unsigned t = 0; t < std::max(1U, jobs); ++t) threads.emplace_back(work);
  for (auto& t : threads) t.join();

  // A raster whose picture is gone, or is now small, would only take room.
  if (fs::is_directory(rasters, ec)) {
    std::vector<fs::path> orphans;
    for (fs::recursive_directory_iterator it(rasters, ec), end; !ec && it != end; it.increment(ec))
      if (it->is_regular_file() && !wanted.count(it->path().lexically_normal())) orphans.push_back(it->path());
    for (const auto& o : orphans)
      if (fs::remove(o, ec)) ++report.removed;
  }
  return report;
}

}  // namespace tools
