/*
 * Keeps a tree of WebP rasters in step with a tree of SVG pictures. The calling thread first lists
 * the SVGs; worker threads then claim list entries through an atomic counter, read each picture's
 * size from its text, and rasterise, encode and write it. The workers share one report, which they
 * change only under a mutex. Once they are joined, a single-threaded pass deletes rasters that no
 * longer have a picture.
 */
#include "tools/prerender/prerender.h"

#include <SDL.h>
#include <SDL_image.h>
#include <webp/encode.h>

#include <atomic>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <regex>
#include <thread>

#include "host/data_file.h"

namespace tools {

namespace fs = std::filesystem;

namespace {

constexpr int kEffort = 1;  // libwebp's lossless presets run from 0 (fastest) to 9
// 16 << 20 is 16,777,216, well inside the int that Make() narrows the size to.
constexpr std::size_t kMaxSvgBytes = std::size_t{16} << 20;  // the game's SVGs are a few kilobytes

// Rasterises `svg` at w x h and writes it as lossless WebP to `out`, through a temporary
// file renamed into place.
std::string Make(const std::string& svg, int w, int h, const fs::path& out) {
  // SDL reads straight from the string's buffer without copying it, so `svg` must outlive the
  // stream.
  SDL_RWops* rw = SDL_RWFromConstMem(svg.data(), static_cast<int>(svg.size()));
  SDL_Surface* raw = rw ? IMG_LoadSizedSVG_RW(rw, w, h) : nullptr;
  if (rw) SDL_RWclose(rw);
  if (!raw) return std::string("cannot rasterise: ") + SDL_GetError();
  // RGBA32 means the bytes lie in memory as R, G, B, A on either endianness, the order
  // WebPPictureImportRGBA reads.
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(raw);
  if (!rgba) return std::string("cannot convert: ") + SDL_GetError();
  // Lossless at a low effort: the files come out a little larger than at the top effort,
  // decode as fast, and a whole build's worth is made in seconds.
  WebPConfig config;
  WebPPicture picture;
  WebPMemoryWriter writer;
  WebPMemoryWriterInit(&writer);
  // The picture is initialised last in the chain, so it is imported into and freed only when every
  // step held.
  bool encoded = WebPConfigInit(&config) && WebPConfigLosslessPreset(&config, kEffort) && WebPPictureInit(&picture);
  if (encoded) {
    config.exact = 1;  // keep the colour of transparent pixels: the game's scaling blends them
    picture.use_argb = 1;
    picture.width = rgba->w;
    picture.height = rgba->h;
    picture.writer = WebPMemoryWrite;
    picture.custom_ptr = &writer;
    encoded = WebPPictureImportRGBA(&picture, static_cast<const uint8_t*>(rgba->pixels), rgba->pitch) &&
              WebPEncode(&config, &picture);
    WebPPictureFree(&picture);
  }
  SDL_FreeSurface(rgba);
  if (!encoded) {
    WebPMemoryWriterClear(&writer);
    return "cannot encode as WebP";
  }
  const uint8_t* data = writer.mem;
  const size_t size = writer.size;
  std::error_code ec;
  fs::create_directories(out.parent_path(), ec);
  const fs::path tmp = out.string() + ".tmp";
  {
    std::ofstream f(tmp, std::ios::binary | std::ios::trunc);
    f.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    // Closing flushes the stream, so a full disk shows in the check of `f` below.
    f.close();
    WebPMemoryWriterClear(&writer);
    if (!f) return "cannot write " + tmp.string();
  }
  fs::rename(tmp, out, ec);
  if (ec) return "cannot rename " + tmp.string() + ": " + ec.message();
  return {};
}

}  // namespace

bool SvgSize(const std::string& text, int* w, int* h) {
  static const std::regex root(R"(<svg\b[^>]*>)");
  std::smatch m;
  if (!std::regex_search(text, m, root)) return false;
  const std::string tag = m.str();
  auto attribute = [&](const char* name, int* v) {
    // The leading whitespace keeps `stroke-width` from matching as `width`. "99.6px" gives 100,
    // while "100%" or "5em" gives no match.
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
  std::atomic<std::size_t> next{0};
  auto work = [&] {
    // Each index goes to one worker; a worker that draws an index past the end stops.
    for (std::size_t i = next++; i < svgs.size(); i = next++) {
      const fs::path& svg = svgs[i];
      const fs::path out = fs::path(rasters) / (fs::relative(svg, pictures).string() + ".webp");
      std::error_code e;
      // Equal times count as current.
      if (fs::exists(out, e) && fs::last_write_time(out, e) >= fs::last_write_time(svg, e)) {
        std::lock_guard lock(mu);
        ++report.current;
        continue;
      }
      int w = 0, h = 0;
      std::string why;
      const auto text = host::ReadDataFile(svg.string(), kMaxSvgBytes, &why);
      if (!text) {
        why = "cannot read (" + why + ")";
      } else if (!SvgSize(*text, &w, &h) || static_cast<long>(w) * h < min_pixels) {
        fs::remove(out, e);  // it may have been large before
        std::lock_guard lock(mu);
        ++report.small;
        continue;
      } else {
        why = Make(*text, w, h, out);
      }
      std::lock_guard lock(mu);
      if (why.empty())
        ++report.made;
      else
        report.errors.push_back(svg.string() + ": " + why);
    }
  };
  std::vector<std::thread> threads;
  for (unsigned t = 0; t < std::max(1U, jobs); ++t) threads.emplace_back(work);
  for (auto& t : threads) t.join();

  // A raster whose picture is gone would only take room.
  if (fs::is_directory(rasters, ec)) {
    // Orphans are gathered first and deleted afterwards, so the tree does not change under the
    // iterator.
    std::vector<fs::path> orphans;
    for (fs::recursive_directory_iterator it(rasters, ec), end; !ec && it != end; it.increment(ec)) {
      if (!it->is_regular_file()) continue;
      const std::string rel = fs::relative(it->path(), rasters).string();
      // A leftover .tmp file is not .webp and is removed too. For the rest, dropping the 5
      // characters of ".webp" turns "stages/a.svg.webp" into "stages/a.svg", the picture to look
      // for.
      const bool webp = it->path().extension() == ".webp";
      if (!webp || !fs::exists(fs::path(pictures) / rel.substr(0, rel.size() - 5))) orphans.push_back(it->path());
    }
    for (const auto& o : orphans)
      if (fs::remove(o, ec)) ++report.removed;
  }
  return report;
}

}  // namespace tools
