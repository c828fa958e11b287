#include "platform/sdl/picture_cache.h"

#include <SDL_image.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "host/data_file.h"
#include "host/geometry.h"

namespace platform {

namespace {
constexpr std::size_t kMaxQueuedJobs = 32;  // prefetches beyond this are old news: dropped
constexpr unsigned kWorkers = 2;
// Finished pictures waiting to become textures: beyond this the workers wait for the game's
// thread to take them, so a burst of prefetches never piles up megabytes nobody draws yet.
constexpr std::size_t kMaxWaitingBytes = std::size_t{8} << 20;

std::size_t SurfaceBytes(const SDL_Surface* s) {
  return static_cast<std::size_t>(s->pitch) * static_cast<std::size_t>(s->h);
}

// The largest picture made: eight times the canvas's area (a full-screen picture on a
// window more than twice the canvas's pixel size) and no side over 8192 pixels. A picture
// drawn larger is a content fault, refused before anything is decoded or rasterised.
constexpr long long kMaxPicturePixels = 8LL * static_cast<long long>(host::kCanvasWidth * host::kCanvasHeight);
constexpr long long kMaxPictureSide = 8192;
// Picture files themselves stay well under this.
constexpr std::size_t kMaxPictureFileBytes = std::size_t{64} << 20;

bool FitsLimits(long long w, long long h) {
  return w <= kMaxPictureSide && h <= kMaxPictureSide && w * h <= kMaxPicturePixels;
}
std::string TooLarge(const std::string& path, long long w, long long h) {
  return "picture " + path + " would be " + std::to_string(w) + " x " + std::to_string(h) +
         " pixels, more than a picture may have (" + std::to_string(kMaxPictureSide) + " a side, " +
         std::to_string(kMaxPicturePixels) + " in all); it is not drawn";
}
// The width and height a PNG's header gives, when the bytes are a PNG.
bool PngSize(const std::string& bytes, long long* w, long long* h) {
  static const unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  if (bytes.size() < 24 || bytes.compare(0, 8, reinterpret_cast<const char*>(kSignature), 8) != 0 ||
      bytes.compare(12, 4, "IHDR") != 0)
    return false;
  auto be32 = [&](std::size_t at) {
    std::uint32_t v = 0;
    for (std::size_t i = 0; i < 4; ++i) v = (v << 8) | static_cast<unsigned char>(bytes[at + i]);
    return static_cast<long long>(v);
  };
  *w = be32(16);
  *h = be32(20);
  return true;
}

bool EndsWith(const std::string& s, const char* tail) {
  const std::string t = tail;
  if (s.size() < t.size()) return false;
  return std::equal(t.rbegin(), t.rend(), s.rbegin(), [](char a, char b) {
    return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
  });
}
// True when the picture covers its whole rectangle. A pixel where two shapes meet at a
// fraction of a pixel comes out of the rasteriser part transparent (each shape's coverage
// is blended on its own), though nothing lies behind it: such pixels, never less than half
// opaque, are made fully opaque, which keeps the colour the two shapes mix to there. A
// picture with any pixel under half opaque has real transparency and keeps it.
bool CoversItsRect(SDL_Surface* s) {
  const Uint32 amask = s->format->Amask;
  if (amask == 0) return true;
  if (s->format->BytesPerPixel != 4) return false;
  const Uint32 half = (amask >> 1) & amask;
  const auto row = [s](int y) {
    return reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + static_cast<std::ptrdiff_t>(y) * s->pitch);
  };
  for (int y = 0; y < s->h; ++y) {
    const Uint32* r = row(y);
    for (int x = 0; x < s->w; ++x)
      if ((r[x] & amask) < half) return false;
  }
  for (int y = 0; y < s->h; ++y) {
    Uint32* r = row(y);
    for (int x = 0; x < s->w; ++x) r[x] |= amask;
  }
  return true;
}

// True when no pixel shows at all (a tap area drawn as nothing): such a picture is not drawn.
bool ShowsNothing(const SDL_Surface* s) {
  const Uint32 amask = s->format->Amask;
  if (amask == 0 || s->format->BytesPerPixel != 4) return false;
  for (int y = 0; y < s->h; ++y) {
    const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) +
                                                      static_cast<std::ptrdiff_t>(y) * s->pitch);
    for (int x = 0; x < s->w; ++x)
      if (row[x] & amask) return false;
  }
  return true;
}

// Pictures in the formats the renderer copies fastest: XRGB for those without a transparent
// pixel (most stages: a plain copy, no blending) and ARGB for the rest.
SDL_Surface* ForDrawing(SDL_Surface* s) {
  const Uint32 want = CoversItsRect(s) ? SDL_PIXELFORMAT_RGB888 : SDL_PIXELFORMAT_ARGB8888;
  if (s->format->format != want) {
    if (SDL_Surface* converted = SDL_ConvertSurfaceFormat(s, want, 0)) {
      SDL_FreeSurface(s);
      s = converted;
    }
  }
  return s;
}
}  // namespace

PictureCache::PictureCache(SDL_Renderer* renderer, std::string pictures_dir, std::string raster_dir,
                           std::size_t budget_bytes)
    : renderer_(renderer), pictures_dir_(pictures_dir), rasters_(std::move(pictures_dir), std::move(raster_dir)),
      budget_(budget_bytes) {
  // A tap can lead several ways, each a picture of ten milliseconds from its raster (tens
  // from its SVG): two are made side by side where there are cores to spare. More would
  // finish sooner but hold more half-made pictures at once.
  const unsigned cores = std::max(1U, std::thread::hardware_concurrency());
  for (unsigned i = 0; i < std::min(kWorkers, cores); ++i) workers_.emplace_back([this] { WorkerLoop(); });
}

PictureCache::~PictureCache() {
  {
    std::lock_guard lock(mu_);
    stop_ = true;
  }
  wake_.notify_all();
  for (auto& w : workers_) w.join();
  for (auto& [k, s] : done_) SDL_FreeSurface(s);
  Clear();
}

std::string PictureCache::Resolve(const std::string& picture) const {
  if (!picture.empty() && picture.front() == '/') return picture;
  return pictures_dir_ + "/" + picture;
}

bool PictureCache::IsVector(const std::string& path) { return EndsWith(path, ".svg"); }

PictureCache::Key PictureCache::KeyFor(const std::string& path, int w, int h) const {
  if (!IsVector(path)) return {path, 0, 0};
  return {path, std::max(1, w), std::max(1, h)};
}

SDL_Surface* PictureCache::Load(const Key& key, std::string* error) const {
  if (key.w > 0 && !FitsLimits(key.w, key.h)) {
    *error = TooLarge(key.path, key.w, key.h);
    return nullptr;
  }
  if (key.w > 0)
    if (SDL_Surface* s = rasters_.Load(key.path, key.w, key.h)) return ForDrawing(s);
  // Read whole and only from a regular file: a FIFO would block the drawing thread.
  std::string why;
  const auto bytes = host::ReadDataFile(key.path, kMaxPictureFileBytes, &why);
  if (!bytes) {
    *error = "cannot read picture " + why;
    return nullptr;
  }
  long long png_w = 0, png_h = 0;
  if (key.w == 0 && PngSize(*bytes, &png_w, &png_h) && !FitsLimits(png_w, png_h)) {
    *error = TooLarge(key.path, png_w, png_h);
    return nullptr;
  }
  SDL_Surface* s = nullptr;
  if (SDL_RWops* rw = SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size()))) {
    s = key.w > 0 ? IMG_LoadSizedSVG_RW(rw, key.w, key.h) : IMG_Load_RW(rw, 0);
    SDL_RWclose(rw);
  }
  if (s && !FitsLimits(s->w, s->h)) {  // a raster format whose header is not read above
    *error = TooLarge(key.path, s->w, s->h);
    SDL_FreeSurface(s);
    return nullptr;
  }
  if (!s) {
    *error = "cannot read picture " + key.path + ": " + (SDL_GetError()[0] ? SDL_GetError() : "no such file");
    return nullptr;
  }
  return ForDrawing(s);
}

PictureCache::Picture PictureCache::Insert(const Key& key, SDL_Surface* surface) {
  if (ShowsNothing(surface)) {
    // Nothing shows at this size, so nothing shows at any: no texture, at any size.
    SDL_FreeSurface(surface);
    empty_.insert(key.path);
    return {nullptr, false, true};
  }
  SDL_Texture* t = SDL_CreateTextureFromSurface(renderer_, surface);
  const bool opaque = surface->format->Amask == 0;
  const std::size_t bytes = static_cast<std::size_t>(surface->w) * static_cast<std::size_t>(surface->h) * 4;
  SDL_FreeSurface(surface);
  if (!t) return {};
  lru_.push_front(key);
  entries_[key] = {t, bytes, lru_.begin(), frame_, opaque};
  stats_.bytes += bytes;
  stats_.entries = entries_.size();
  return {t, opaque, false};
}

PictureCache::Picture PictureCache::Get(const std::string& picture, int w, int h) {
  const std::string path = Resolve(picture);
  if (failed_.count(path)) return {};
  if (empty_.count(path)) return {nullptr, false, true};
  const Key key = KeyFor(path, w, h);
  if (auto it = entries_.find(key); it != entries_.end()) {
    Touch(it->second);
    return {it->second.texture, it->second.opaque};
  }
  SDL_Surface* ready = nullptr;
  {
    std::lock_guard lock(mu_);
    if (auto d = done_.find(key); d != done_.end()) {
      ready = d->second;
      waiting_bytes_ -= SurfaceBytes(ready);
      done_.erase(d);
    }
  }
  std::string error;
  if (!ready) {
    ready = Load(key, &error);
    if (ready) ++stats_.rasterised;
  }
  if (!ready) {
    failed_.insert(path);
    errors_[picture] = error;
    return {};
  }
  return Insert(key, ready);
}

PictureCache::Picture PictureCache::Held(const std::string& picture, int w, int h) const {
  const std::string path = Resolve(picture);
  if (empty_.count(path)) return {nullptr, false, true};
  const auto it = entries_.find(KeyFor(path, w, h));
  if (it == entries_.end()) return {};
  return {it->second.texture, it->second.opaque};
}

void PictureCache::Touch(Entry& e) {
  lru_.splice(lru_.begin(), lru_, e.lru);
  e.stamp = frame_;
}

void PictureCache::Prefetch(const std::string& picture, int w, int h) {
  const std::string path = Resolve(picture);
  const Key key = KeyFor(path, w, h);
  // Only vector pictures are worth it: a PNG reads in well under a millisecond here.
  if (key.w == 0 || failed_.count(path) || empty_.count(path)) return;
  if (auto it = entries_.find(key); it != entries_.end()) {
    Touch(it->second);
    return;
  }
  {
    std::lock_guard lock(mu_);
    if (done_.count(key)) return;
    if (queued_.count(key)) {
      // Asked again: the newest requests are the likeliest to be needed, and go first
      // (one being rasterised now is no longer in the queue).
      if (auto it = std::find(jobs_.begin(), jobs_.end(), key); it != jobs_.end()) {
        jobs_.erase(it);
        jobs_.push_back(key);
      }
      return;
    }
    if (jobs_.size() >= kMaxQueuedJobs) {
      queued_.erase(jobs_.front());
      jobs_.pop_front();
    }
    jobs_.push_back(key);
    queued_.insert(key);
  }
  wake_.notify_one();
}

void PictureCache::WorkerLoop() {
  std::unique_lock lock(mu_);
  while (true) {
    wake_.wait(lock, [&] { return stop_ || (!jobs_.empty() && waiting_bytes_ < kMaxWaitingBytes); });
    if (stop_) return;
    Key key = jobs_.back();
    jobs_.pop_back();
    lock.unlock();
    std::string error;
    SDL_Surface* s = Load(key, &error);
    lock.lock();
    queued_.erase(key);
    if (s) {
      done_[key] = s;
      waiting_bytes_ += SurfaceBytes(s);
    } else {
      done_errors_[key] = error;
    }
  }
}

void PictureCache::AdoptFinished() {
  // Finished prefetches become textures now, off the path of the frame that draws them.
  std::map<Key, SDL_Surface*> done;
  {
    std::lock_guard lock(mu_);
    done.swap(done_);
    waiting_bytes_ = 0;
    for (auto& [k, e] : done_errors_) {
      failed_.insert(k.path);
      errors_[k.path] = e;
    }
    done_errors_.clear();
  }
  if (!done.empty()) wake_.notify_all();  // room again for workers held back
  for (auto& [k, s] : done) {
    if (entries_.count(k) || empty_.count(k.path)) {
      SDL_FreeSurface(s);
      continue;
    }
    Insert(k, s);
    ++stats_.prefetched;
  }
}

void PictureCache::EndFrame() {
  AdoptFinished();
  // What this frame drew or asked for ahead stays, even over budget.
  while (stats_.bytes > budget_ && !lru_.empty()) {
    auto it = entries_.find(lru_.back());
    if (it->second.stamp >= frame_) break;
    lru_.pop_back();
    stats_.bytes -= it->second.bytes;
    SDL_DestroyTexture(it->second.texture);
    entries_.erase(it);
  }
  stats_.entries = entries_.size();
  ++frame_;
}

void PictureCache::Clear() {
  for (auto& [k, e] : entries_) SDL_DestroyTexture(e.texture);
  entries_.clear();
  lru_.clear();
  stats_.bytes = 0;
  stats_.entries = 0;
}

std::string PictureCache::TakeError(const std::string& picture) {
  auto it = errors_.find(picture);
  if (it == errors_.end()) {
    it = errors_.find(Resolve(picture));
    if (it == errors_.end()) return {};
  }
  std::string e = std::move(it->second);
  errors_.erase(it);
  return e;
}

}  // namespace platform
