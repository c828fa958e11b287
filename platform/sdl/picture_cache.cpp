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
// Pictures being made ahead and finished ones waiting to become textures: beyond this the
// workers wait for the game's thread to take them, so a burst of prefetches never piles up
// megabytes nobody draws yet.
constexpr std::size_t kMaxAheadBytes = std::size_t{16} << 20;
// A run of identical rows is held once when that saves at least this many rows, and an
// eighth of the picture: less is not worth the extra copies when it is drawn.
constexpr int kMinRepeatedRows = 32;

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
  for (auto& [k, m] : done_) SDL_FreeSurface(m.surface);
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

PictureCache::Made PictureCache::Load(const Key& key, std::string* error) const {
  SDL_Surface* s = Decode(key, error);
  if (!s || key.w == 0) return {s, {}};
  const int full_height = s->h;
  const RepeatedRows rows = FindRepeatedRows(s, std::max(kMinRepeatedRows, full_height / 8));
  s = WithoutRepeats(s, rows);
  return {s, s->h < full_height ? rows : RepeatedRows{}};  // held whole when there was no memory to copy
}

SDL_Surface* PictureCache::Decode(const Key& key, std::string* error) const {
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

PictureCache::Picture PictureCache::Insert(const Key& key, Made made, long stamp) {
  SDL_Surface* surface = made.surface;
  if (ShowsNothing(surface)) {
    // Nothing shows at this size, so nothing shows at any: no texture, at any size.
    SDL_FreeSurface(surface);
    empty_.insert(key.path);
    return {nullptr, false, true, {}};
  }
  SDL_Texture* t = SDL_CreateTextureFromSurface(renderer_, surface);
  const bool opaque = surface->format->Amask == 0;
  const std::size_t bytes = static_cast<std::size_t>(surface->w) * static_cast<std::size_t>(surface->h) * 4;
  SDL_FreeSurface(surface);
  if (!t) return {};
  lru_.push_front(key);
  entries_[key] = {t, bytes, lru_.begin(), stamp, opaque, made.rows};
  stats_.bytes += bytes;
  stats_.entries = entries_.size();
  return {t, opaque, false, made.rows};
}

PictureCache::Picture PictureCache::Get(const std::string& picture, int w, int h) {
  const std::string path = Resolve(picture);
  if (failed_.count(path)) return {};
  if (empty_.count(path)) return {nullptr, false, true, {}};
  const Key key = KeyFor(path, w, h);
  if (auto it = entries_.find(key); it != entries_.end()) {
    Touch(it->second);
    return {it->second.texture, it->second.opaque, false, it->second.rows};
  }
  Made ready;
  {
    std::lock_guard lock(mu_);
    if (auto d = done_.find(key); d != done_.end()) {
      ready = d->second;
      waiting_bytes_ -= SurfaceBytes(ready.surface);
      done_.erase(d);
      asked_.erase(key);
    }
  }
  std::string error;
  if (!ready.surface) {
    ready = Load(key, &error);
    if (ready.surface) ++stats_.rasterised;
  }
  if (!ready.surface) {
    failed_.insert(path);
    errors_[picture] = error;
    return {};
  }
  return Insert(key, ready, frame_);
}

PictureCache::Picture PictureCache::Held(const std::string& picture, int w, int h) const {
  const std::string path = Resolve(picture);
  if (empty_.count(path)) return {nullptr, false, true, {}};
  const auto it = entries_.find(KeyFor(path, w, h));
  if (it == entries_.end()) return {};
  return {it->second.texture, it->second.opaque, false, it->second.rows};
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
    // Asked again this round: the place it was asked at first stands.
    if (auto a = asked_.find(key); a != asked_.end() && a->second.round == frame_) return;
    asked_[key] = {frame_, asked_this_round_++};
    if (done_.count(key) || queued_.count(key)) return;  // made, or being made
    if (jobs_.size() >= kMaxQueuedJobs) {
      // The job asked for longest ago is old news.
      const auto oldest = std::min_element(jobs_.begin(), jobs_.end(), [&](const Key& a, const Key& b) {
        return asked_[a] < asked_[b];
      });
      queued_.erase(*oldest);
      asked_.erase(*oldest);
      jobs_.erase(oldest);
    }
    jobs_.push_back(key);
    queued_.insert(key);
  }
  wake_.notify_one();
}

std::deque<PictureCache::Key>::iterator PictureCache::NextJob() {
  // The newest round first, and in it what was asked for first: the likeliest to be drawn.
  return std::max_element(jobs_.begin(), jobs_.end(), [&](const Key& a, const Key& b) { return asked_[a] < asked_[b]; });
}

std::size_t PictureCache::MakingBytes(const Key& key) {
  // The picture itself and, before it is scaled to its size, the raster it comes from.
  return std::size_t{2} * 4 * static_cast<std::size_t>(key.w) * static_cast<std::size_t>(key.h);
}

bool PictureCache::RoomFor(const Key& key) const {
  // One picture at a time however large; past that, what is being made and what waits for
  // the game's thread stay within the bound.
  if (in_flight_bytes_ == 0 && waiting_bytes_ == 0) return true;
  return in_flight_bytes_ + waiting_bytes_ + MakingBytes(key) <= kMaxAheadBytes;
}

void PictureCache::WorkerLoop() {
  std::unique_lock lock(mu_);
  while (true) {
    wake_.wait(lock, [&] { return stop_ || (!jobs_.empty() && RoomFor(*NextJob())); });
    if (stop_) return;
    const auto next = NextJob();
    const Key key = *next;
    jobs_.erase(next);
    const std::size_t making = MakingBytes(key);
    in_flight_bytes_ += making;
    lock.unlock();
    std::string error;
    const Made made = Load(key, &error);
    lock.lock();
    in_flight_bytes_ -= making;
    queued_.erase(key);
    if (made.surface) {
      done_[key] = made;
      waiting_bytes_ += SurfaceBytes(made.surface);
    } else {
      done_errors_[key] = error;
      asked_.erase(key);
    }
    wake_.notify_all();  // another worker may have been waiting for room
  }
}

void PictureCache::AdoptFinished() {
  // Finished prefetches become textures now, off the path of the frame that draws them.
  std::map<Key, Made> done;
  std::map<Key, long> asked_in;
  {
    std::lock_guard lock(mu_);
    done.swap(done_);
    waiting_bytes_ = 0;
    for (const auto& [k, m] : done) {
      asked_in[k] = asked_[k].round;
      asked_.erase(k);
    }
    for (auto& [k, e] : done_errors_) {
      failed_.insert(k.path);
      errors_[k.path] = e;
    }
    done_errors_.clear();
  }
  if (!done.empty()) wake_.notify_all();  // room again for workers held back
  for (auto& [k, m] : done) {
    if (entries_.count(k) || empty_.count(k.path)) {
      SDL_FreeSurface(m.surface);
      continue;
    }
    // Kept over budget only if it was asked for in the round just past.
    Insert(k, m, asked_in[k]);
    ++stats_.prefetched;
  }
}

void PictureCache::EndFrame() {
  AdoptFinished();
  // What this frame drew or asked for ahead stays, even over budget; the rest goes least
  // recently used first.
  for (auto k = lru_.end(); stats_.bytes > budget_ && k != lru_.begin();) {
    --k;
    auto it = entries_.find(*k);
    if (it->second.stamp >= frame_) continue;
    stats_.bytes -= it->second.bytes;
    SDL_DestroyTexture(it->second.texture);
    entries_.erase(it);
    k = lru_.erase(k);
  }
  stats_.entries = entries_.size();
  ++frame_;
  std::lock_guard lock(mu_);
  asked_this_round_ = 0;
  // Jobs not asked for in the round just past are no longer on the way: dropped before a
  // worker spends time on them.
  for (auto it = jobs_.begin(); it != jobs_.end();) {
    if (asked_[*it].round < frame_ - 1) {
      queued_.erase(*it);
      asked_.erase(*it);
      it = jobs_.erase(it);
    } else {
      ++it;
    }
  }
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
