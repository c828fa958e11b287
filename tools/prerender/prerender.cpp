#include "tools/prerender/prerender.h"

#include <librsvg/rsvg.h>
#include <webp/encode.h>

#include <malloc.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>

#include "host/data_file.h"
#include "platform/sdl/raster_sizes.h"

namespace tools {

namespace fs = std::filesystem;

namespace {

constexpr int kEffort = 1;                                   // libwebp's lossless presets run from 0 (fastest) to 9
constexpr std::size_t kMaxSvgBytes = std::size_t{16} << 20;  // the game's SVGs are a few kilobytes

// The picture drawn by librsvg at w x h (the whole of SVG: filters, clip paths, masks,
// text), as Cairo holds it: premultiplied ARGB in native 32-bit words, row after row; empty
// with `why` set when it fails.
std::vector<uint32_t> Draw(const std::string& svg, int w, int h, std::string* why) {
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
  std::vector<uint32_t> argb;
  if (!drawn) {
    *why = std::string("cannot rasterise: ") + (err ? err->message : "unknown error");
    if (err) g_error_free(err);
  } else {
    cairo_surface_flush(surface);
    const auto* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    argb.resize(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
    for (int y = 0; y < h; ++y)
      std::memcpy(argb.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(w),
                  data + static_cast<std::ptrdiff_t>(y) * stride, static_cast<std::size_t>(w) * 4);
  }
  cairo_surface_destroy(surface);
  return argb;
}

// The picture at half its w x h, each pixel the mean of the four it covers. Done on
// premultiplied pixels, so a transparent pixel lends no colour. A picture drawn at twice
// the size and halved is as sharp as one drawn at the size (its edges smoothed from four
// samples a pixel, not one), and halving costs a sliver of drawing: librsvg's filters cost
// by the pixel, for each scale.
std::vector<uint32_t> Halve(const std::vector<uint32_t>& argb, int w, int h) {
  const int hw = w / 2, hh = h / 2;
  std::vector<uint32_t> out(static_cast<std::size_t>(hw) * static_cast<std::size_t>(hh));
  for (int y = 0; y < hh; ++y) {
    const uint32_t* a = argb.data() + static_cast<std::size_t>(2 * y) * static_cast<std::size_t>(w);
    const uint32_t* b = a + w;
    uint32_t* o = out.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(hw);
    for (std::size_t x = 0; x < static_cast<std::size_t>(hw); ++x) {
      const uint32_t p[4] = {a[2 * x], a[2 * x + 1], b[2 * x], b[2 * x + 1]};
      uint32_t mean = 0;
      for (int shift = 0; shift < 32; shift += 8) {
        uint32_t sum = 2;  // rounds to nearest
        for (uint32_t q : p) sum += (q >> shift) & 255;
        mean |= (sum / 4) << shift;
      }
      o[x] = mean;
    }
  }
  return out;
}

// Premultiplied ARGB words as straight (not premultiplied) RGBA bytes.
std::vector<uint8_t> Straight(const std::vector<uint32_t>& argb) {
  std::vector<uint8_t> rgba(argb.size() * 4);
  uint8_t* out = rgba.data();
  for (const uint32_t px : argb) {
    const uint32_t a = px >> 24;
    const auto straight = [a](uint32_t c) { return static_cast<uint8_t>(a ? (c * 255 + a / 2) / a : 0); };
    out[0] = straight((px >> 16) & 255);
    out[1] = straight((px >> 8) & 255);
    out[2] = straight(px & 255);
    out[3] = static_cast<uint8_t>(a);
    out += 4;
  }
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

// Every raster of one picture, at each of the sizes the window draws from, largest first: a
// scale whose raster is exactly half of a larger one's (half of its own size, two thirds of
// four thirds) is that one halved rather than drawn again.
std::string Make(const std::string& svg, int w, int h, const fs::path& rasters, const std::string& rel) {
  struct Drawn {
    int w = 0, h = 0;
    std::vector<uint32_t> argb;
  };
  std::vector<Drawn> drawn;
  for (auto scale = platform::kRasterScales.rbegin(); scale != platform::kRasterScales.rend(); ++scale) {
    const int rw = platform::RasterSide(w, *scale), rh = platform::RasterSide(h, *scale);
    const auto twice =
        std::find_if(drawn.begin(), drawn.end(), [&](const Drawn& d) { return d.w == 2 * rw && d.h == 2 * rh; });
    Drawn now{rw, rh, {}};
    std::string why;
    now.argb = twice != drawn.end() ? Halve(twice->argb, twice->w, twice->h) : Draw(svg, rw, rh, &why);
    if (now.argb.empty()) return why;
    why = Write(Straight(now.argb), rw, rh, rasters / platform::RasterName(rel, *scale));
    if (!why.empty()) return why;
    drawn.push_back(std::move(now));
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

namespace {

// One picture whose rasters are out of date.
struct Job {
  fs::path svg;
  std::string rel, text;
  int w = 0, h = 0;
};

// What a child's exit says about its picture: empty when its rasters were made.
std::string ChildOutcome(int status, const std::string& said) {
  if (WIFEXITED(status) && WEXITSTATUS(status) == 0) return {};
  if (WIFEXITED(status)) return said.empty() ? "the rasteriser failed" : said;
  if (WIFSIGNALED(status))
    return "the rasteriser crashed (" + std::string(strsignal(WTERMSIG(status))) + ")" +
           (said.empty() ? "" : ": " + said);
  return "the rasteriser stopped unexpectedly";
}

// Makes every job's rasters, each in a child process of its own and `jobs` at once: librsvg
// can abort on an SVG it cannot draw, and a crash then loses only that picture's rasters
// and names it, while the others are made. The parent never draws, so nothing of librsvg's
// state is shared across a fork.
void MakeApart(const std::vector<Job>& todo, const fs::path& rasters, unsigned jobs, const PrerenderHooks& hooks,
               PrerenderReport* report) {
  struct Running {
    std::size_t job;
    int pipe;  // what the child says went wrong
  };
  std::map<pid_t, Running> running;
  std::size_t next = 0;
  auto finish_one = [&] {
    int status = 0;
    const pid_t pid = waitpid(-1, &status, 0);
    const auto it = running.find(pid);
    if (pid < 0 || it == running.end()) return;
    std::string said;
    char buf[512];
    for (ssize_t n; (n = read(it->second.pipe, buf, sizeof buf)) > 0;) said.append(buf, static_cast<std::size_t>(n));
    close(it->second.pipe);
    const Job& job = todo[it->second.job];
    running.erase(it);
    const std::string why = ChildOutcome(status, said);
    if (why.empty())
      ++report->made;
    else
      report->errors.push_back(job.svg.string() + ": " + why);
  };
  std::fflush(nullptr);  // nothing buffered is written twice
  while (next < todo.size() || !running.empty()) {
    if (next < todo.size() && running.size() < std::max(1U, jobs)) {
      const std::size_t i = next++;
      int fds[2];
      if (pipe(fds) != 0) {
        report->errors.push_back(todo[i].svg.string() + ": cannot start its rasteriser: " + std::strerror(errno));
        continue;
      }
      const pid_t pid = fork();
      if (pid == 0) {
        close(fds[0]);
        // A new process would map and fault in every large buffer afresh, scale after
        // scale: its heap keeps them instead (about a tenth of the time the build spends).
        mallopt(M_MMAP_THRESHOLD, 64 << 20);
        mallopt(M_TRIM_THRESHOLD, 128 << 20);
        if (hooks.before_drawing) hooks.before_drawing(todo[i].rel);
        const std::string why = Make(todo[i].text, todo[i].w, todo[i].h, rasters, todo[i].rel);
        if (!why.empty() && write(fds[1], why.data(), why.size()) < 0) _exit(2);
        _exit(why.empty() ? 0 : 1);
      }
      close(fds[1]);
      if (pid < 0) {
        close(fds[0]);
        report->errors.push_back(todo[i].svg.string() + ": cannot start its rasteriser: " + std::strerror(errno));
        continue;
      }
      running[pid] = {i, fds[0]};
    } else {
      finish_one();
    }
  }
}

}  // namespace

PrerenderReport Prerender(const std::string& pictures, const std::string& rasters, long min_pixels, unsigned jobs,
                          const PrerenderHooks& hooks) {
  PrerenderReport report;
  std::vector<fs::path> svgs;
  std::error_code ec;
  for (fs::recursive_directory_iterator it(pictures, ec), end; !ec && it != end; it.increment(ec))
    if (it->is_regular_file() && it->path().extension() == ".svg") svgs.push_back(it->path());
  if (ec) {
    report.errors.push_back(pictures + ": " + ec.message());
    return report;
  }
  std::sort(svgs.begin(), svgs.end());

  std::set<fs::path> wanted;  // every raster that should be there when done
  std::vector<Job> todo;
  for (const fs::path& svg : svgs) {
    Job job{svg, fs::relative(svg, pictures).string(), {}, 0, 0};
    std::string why;
    const auto text = host::ReadDataFile(svg.string(), kMaxSvgBytes, &why);
    if (!text) {
      report.errors.push_back(svg.string() + ": cannot read (" + why + ")");
      continue;
    }
    const bool needs = platform::NeedsBuildRaster(*text);
    if (!SvgSize(*text, &job.w, &job.h) || (!needs && static_cast<long>(job.w) * job.h < min_pixels)) {
      if (needs)
        report.errors.push_back(svg.string() + ": gives no width and height, which its rasters need");
      else
        ++report.small;
      continue;
    }
    bool current = true;
    std::error_code e;
    const auto svg_at = fs::last_write_time(svg, e);
    for (const platform::RasterScale& scale : platform::kRasterScales) {
      const fs::path out = fs::path(rasters) / platform::RasterName(job.rel, scale);
      wanted.insert(out.lexically_normal());
      std::error_code oe;
      if (!fs::exists(out, oe) || fs::last_write_time(out, oe) < svg_at) current = false;
    }
    if (current) {
      ++report.current;
    } else {
      job.text = *text;
      todo.push_back(std::move(job));
    }
  }
  MakeApart(todo, rasters, jobs, hooks, &report);

  // A raster whose picture is gone, or is now small, would only take room (and so would
  // the half-written file of a rasteriser that crashed).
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
