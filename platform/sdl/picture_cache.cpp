#include "platform/sdl/picture_cache.h"

#include <SDL_image.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>

#ifdef __linux__
#include <pthread.h>
#include <sched.h>
#endif

#include "host/cpus.h"
#include "host/data_file.h"
#include "host/geometry.h"
#include "platform/sdl/opaque_core.h"
#include "platform/sdl/raster_sizes.h"

namespace platform {

namespace {
constexpr PictureCache::Picture kShowsNothing{nullptr, false, true, {}};
constexpr std::size_t kMaxQueuedJobs = 32;  // prefetches beyond this are old news: dropped
constexpr unsigned kWorkers = 2;
// Pictures being made ahead and finished ones waiting to become textures: beyond this the
// workers wait for the game's thread to take them, so a burst of prefetches never piles up
// megabytes nobody draws yet.
constexpr std::size_t kMaxAheadBytes = std::size_t{8} << 20;
// A run of identical rows is held once when that saves at least this many rows, and an
// eighth of the picture: less is not worth the extra copies when it is drawn.
constexpr int kMinRepeatedRows = 32;
// Pictures held packed that nobody asked for this round are kept up to twice the textures'
// budget: a view whose walls and wood carry grain packs to a quarter or a third of its
// texture, so the few views just left are ready at once if the player turns back.
constexpr std::size_t kPackedBudgetShare = 2;
// A picture the frame had to make itself, this large or more (a view), is packed on a
// worker afterwards: with a packed form to go back to, it lends its texture to the next
// view rather than stand beside it. Smaller ones are cheap to make again.
constexpr std::size_t kPackLaterBytes = std::size_t{1} << 20;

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
// is blended on its own), though nothing lies behind it: such a pixel is at least half
// opaque and lies beside a fully opaque one, inside one of the shapes. Those are made fully
// opaque, which keeps the colour the two shapes mix to there. A picture with any other part
// transparent pixel (a dim over the screen, a pane of glass) is see-through and keeps it.
bool CoversItsRect(SDL_Surface* s) {
  const Uint32 amask = s->format->Amask;
  if (amask == 0) return true;
  if (s->format->BytesPerPixel != 4) return false;
  const Uint32 half = (amask >> 1) & amask;
  const auto row = [s](int y) {
    return reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + static_cast<std::ptrdiff_t>(y) * s->pitch);
  };
  const auto beside_opaque = [&](int x, int y) {
    for (int ny = std::max(0, y - 1); ny <= std::min(s->h - 1, y + 1); ++ny) {
      const Uint32* r = row(ny);
      for (int nx = std::max(0, x - 1); nx <= std::min(s->w - 1, x + 1); ++nx)
        if ((r[nx] & amask) == amask) return true;
    }
    return false;
  };
  for (int y = 0; y < s->h; ++y) {
    const Uint32* r = row(y);
    for (int x = 0; x < s->w; ++x) {
      const Uint32 a = r[x] & amask;
      if (a != amask && (a < half || !beside_opaque(x, y))) return false;
    }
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
std::size_t SurfaceBytes(const SDL_Surface* s) {
  return static_cast<std::size_t>(s->pitch) * static_cast<std::size_t>(s->h);
}

// The texture of a picture the frame made: streaming, as the unpacked ones are, so that once
// packed it can lend itself to a view unpacked after it (the painter sets how each is drawn).
SDL_Texture* TextureOf(SDL_Renderer* renderer, const SDL_Surface* s) {
  if (s->format->BytesPerPixel == 4) {
    if (SDL_Texture* t = SDL_CreateTexture(renderer, s->format->format, SDL_TEXTUREACCESS_STREAMING, s->w, s->h)) {
      if (SDL_UpdateTexture(t, nullptr, s->pixels, s->pitch) == 0) return t;
      SDL_DestroyTexture(t);
    }
  }
  return SDL_CreateTextureFromSurface(renderer, const_cast<SDL_Surface*>(s));
}
}  // namespace

PictureCache::PictureCache(SDL_Renderer* renderer, std::string pictures_dir, std::string raster_dir,
                           std::size_t budget_bytes)
    : renderer_(renderer),
      pictures_dir_(pictures_dir),
      rasters_(std::move(pictures_dir), std::move(raster_dir)),
      budget_(budget_bytes) {
  // A tap can lead several ways, each a picture of ten milliseconds from its raster (tens
  // from its SVG): two are made side by side where there are cores to spare. More would
  // finish sooner but hold more half-made pictures at once.
  const unsigned cores = host::UsableCpus();
  for (unsigned i = 0; i < std::min(kWorkers, cores); ++i) workers_.emplace_back([this] { WorkerLoop(); });
}

PictureCache::~PictureCache() {
  {
    std::lock_guard lock(mu_);
    stop_ = true;
    DropPacksNotStarted();
  }
  wake_.notify_all();
  for (auto& w : workers_) w.join();
  {
    std::lock_guard lock(mu_);  // handed over as a worker stopped
    DropPacksNotStarted();
  }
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
  if (s->h == 1 && key.h > 1) {
    // One plain colour, made as one row: its run of identical rows is the whole picture.
    const SDL_Rect core = s->format->Amask == 0 ? SDL_Rect{0, 0, key.w, key.h} : SDL_Rect{};
    return {s, RepeatedRows{0, key.h}, core};
  }
  const int full_height = s->h;
  const SDL_Rect core = OpaqueCore(s);
  const RepeatedRows rows = FindRepeatedRows(s, std::max(kMinRepeatedRows, full_height / 8));
  s = WithoutRepeats(s, rows);
  return {s, s->h < full_height ? rows : RepeatedRows{}, core};  // held whole when there was no memory to copy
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
  if (key.w > 0 && NeedsBuildRaster(*bytes)) {
    // Drawn by the build's rasteriser only: from its nearest raster, or not at all.
    if (SDL_Surface* s = rasters_.Load(key.path, key.w, key.h, /*at_any_size=*/true)) return ForDrawing(s);
    const std::string raster = rasters_.RasterPath(key.path);
    *error = "picture " + key.path + " uses what only the build's rasteriser draws (filters, clip paths, masks, " +
             "text) and has no raster as new as it " +
             (raster.empty() ? std::string("(this build makes none)") : "at " + raster) +
             ": build the game again to make it";
    return nullptr;
  }
  // The game's pictures are SVGs and PNGs: any other format is refused before it is
  // decoded, so no header of another kind can ask for more memory than the size check allows.
  long long png_w = 0, png_h = 0;
  if (key.w == 0 && !PngSize(*bytes, &png_w, &png_h)) {
    *error = "cannot read picture " + key.path + ": not a PNG (pictures other than SVGs are PNGs)";
    return nullptr;
  }
  if (key.w == 0 && !FitsLimits(png_w, png_h)) {
    *error = TooLarge(key.path, png_w, png_h);
    return nullptr;
  }
  SDL_Surface* s = nullptr;
  if (SDL_RWops* rw = SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size()))) {
    s = key.w > 0 ? IMG_LoadSizedSVG_RW(rw, key.w, key.h) : IMG_LoadTyped_RW(rw, 0, "PNG");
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

PictureCache::Entry& PictureCache::Add(const Key& key, Entry e) {
  lru_.push_front(key);
  e.lru = lru_.begin();
  stats_.bytes += e.bytes;
  stats_.packed_bytes += e.packed.bytes.size();
  Entry& in = entries_[key] = std::move(e);
  stats_.entries = entries_.size();
  return in;
}

void PictureCache::Forget(std::map<Key, Entry>::iterator it) {
  if (it->second.texture) SDL_DestroyTexture(it->second.texture);
  stats_.bytes -= it->second.bytes;
  stats_.packed_bytes -= it->second.packed.bytes.size();
  lru_.erase(it->second.lru);
  entries_.erase(it);
  stats_.entries = entries_.size();
}

PictureCache::Picture PictureCache::Insert(const Key& key, Made made) {
  SDL_Surface* surface = made.surface;
  if (ShowsNothing(surface)) {
    // Nothing shows at this size, so nothing shows at any: no texture, at any size.
    SDL_FreeSurface(surface);
    empty_.insert(key.path);
    return kShowsNothing;
  }
  Entry e;
  e.texture = TextureOf(renderer_, surface);
  e.opaque = surface->format->Amask == 0;
  e.bytes = static_cast<std::size_t>(surface->w) * static_cast<std::size_t>(surface->h) * 4;
  e.rows = made.rows;
  e.width = surface->w;
  e.height = surface->h;
  e.core = made.core;
  if (!e.texture) {
    SDL_FreeSurface(surface);
    return {};
  }
  e.asked = e.drawn = frame_;
  const Picture p = Use(Add(key, std::move(e)));
  PackLater(key, made);
  return p;
}

void PictureCache::PackLater(const Key& key, Made made) {
  const std::size_t bytes = SurfaceBytes(made.surface);
  if (key.w == 0 || bytes < kPackLaterBytes || workers_.empty()) {
    SDL_FreeSurface(made.surface);
    return;
  }
  std::lock_guard lock(mu_);
  // Its pixels are held until packed, so they count as being made: the workers start
  // nothing large beside them. Beside what they are making already, it is not held: it is
  // made again later instead (EndFrame).
  if (in_flight_bytes_ + waiting_bytes_ + bytes > kMaxAheadBytes) {
    SDL_FreeSurface(made.surface);
    return;
  }
  in_flight_bytes_ += bytes;
  to_pack_.push_back({key, made});
  queued_.insert(key);
  wake_pending_ = true;
}

void PictureCache::DropPacksNotStarted() {
  for (ToPack& t : to_pack_) {
    in_flight_bytes_ -= SurfaceBytes(t.made.surface);
    SDL_FreeSurface(t.made.surface);
    queued_.erase(t.key);
  }
  to_pack_.clear();
}

PictureCache::Picture PictureCache::Shown(const Entry& e) {
  return {e.texture, e.opaque, false, e.rows, e.width, e.height, e.core};
}

std::size_t PictureCache::OffScreenBytes() const {
  std::size_t n = 0;
  for (const auto& [k, e] : entries_)
    if (e.texture && e.drawn < frame_) n += e.bytes;
  return n;
}

SDL_Texture* PictureCache::SpareFor(const Entry& e) {
  if (OffScreenBytes() <= budget_) return nullptr;
  for (auto k = lru_.rbegin(); k != lru_.rend(); ++k) {
    Entry& other = entries_.find(*k)->second;
    if (!other.texture || other.packed.empty() || other.drawn >= frame_ || other.width != e.width ||
        other.height != e.height || other.packed.format != e.packed.format)
      continue;
    SDL_Texture* t = other.texture;
    other.texture = nullptr;
    stats_.bytes -= other.bytes;
    other.bytes = 0;
    return t;
  }
  return nullptr;
}

PictureCache::Picture PictureCache::Use(Entry& e) {
  if (!e.texture) {
    // A view replacing another of its size unpacks into the texture the other lets go: its
    // pages are in memory already, which saves faulting in a new texture's.
    e.texture = Unpack(renderer_, e.packed, SpareFor(e));
    if (!e.texture) return {};
    e.bytes = static_cast<std::size_t>(e.width) * static_cast<std::size_t>(e.height) * 4;
    stats_.bytes += e.bytes;
  }
  return Shown(e);
}

PictureCache::Picture PictureCache::Get(const std::string& picture, int w, int h) {
  const std::string path = Resolve(picture);
  if (failed_.count(path)) return {};
  if (empty_.count(path)) return kShowsNothing;
  const Key key = KeyFor(path, w, h);
  auto it = entries_.find(key);
  if (it == entries_.end()) {
    {
      // One a worker is making already is finished sooner than it could be made again
      // here, and the two would hold it twice. The workers run at the frame's priority
      // meanwhile (on time the other threads leave they might wait for long), and the
      // worker hands the pixels over as soon as it has them, before packing them.
      std::unique_lock lock(mu_);
      const auto made_elsewhere = [&] { return !making_.count(key); };
      Made handed;
      if (!made_elsewhere()) {
        const bool raised = RaiseWorkers();
        wanted_now_ = key;
        wake_.wait_for(lock, raised ? wait_for_worker_ : wait_for_idle_worker_, made_elsewhere);
        wanted_now_.reset();
        std::swap(handed, handed_);
      }
      if (handed.surface) {
        lock.unlock();
        ++stats_.prefetched;
        return Insert(key, handed);
      }
    }
    AdoptFinished();  // a picture finished since the last frame is taken, not made again
    if (failed_.count(path)) return {};
    if (empty_.count(path)) return kShowsNothing;
    it = entries_.find(key);
  }
  if (it != entries_.end()) {
    Touch(it->second);
    it->second.drawn = frame_;
    const Picture p = Use(it->second);
    if (p.texture) return p;
    Forget(it);  // did not unpack (out of memory): made again below
  }
  // Made here and now; while it is, the workers start nothing large, so the two never add up,
  // and a picture made at its size (not a PNG, at its own) lets what is off screen go first.
  // Pictures the frame made before and handed over to pack give their memory up too when
  // the two would hold more than the workers may.
  const std::size_t making = MakingBytes(key);
  if (making > 0) LetGoOffScreen(true);
  {
    std::lock_guard lock(mu_);
    if (making > 0 && in_flight_bytes_ + making > kMaxAheadBytes) DropPacksNotStarted();
    // Made here: a worker must not make it again.
    if (const auto job = std::find(jobs_.begin(), jobs_.end(), key); job != jobs_.end()) {
      jobs_.erase(job);
      queued_.erase(key);
      asked_.erase(key);
    }
    in_flight_bytes_ += making;
  }
  std::string error;
  Made ready = Load(key, &error);
  {
    std::lock_guard lock(mu_);
    in_flight_bytes_ -= making;
  }
  wake_pending_ = true;
  if (!ready.surface) {
    failed_.insert(path);
    errors_[picture] = error;
    return {};
  }
  ++stats_.rasterised;
  return Insert(key, ready);
}

PictureCache::Picture PictureCache::Held(const std::string& picture, int w, int h) const {
  const std::string path = Resolve(picture);
  if (empty_.count(path)) return kShowsNothing;
  const auto it = entries_.find(KeyFor(path, w, h));
  if (it == entries_.end()) return {};
  return Shown(it->second);
}

void PictureCache::Touch(Entry& e) {
  lru_.splice(lru_.begin(), lru_, e.lru);
  e.asked = frame_;
}

void PictureCache::Showing(const std::string& picture, int w, int h, bool covered) {
  if (auto it = entries_.find(KeyFor(Resolve(picture), w, h));
      it != entries_.end() && it->second.texture && !(covered && !it->second.packed.empty())) {
    Touch(it->second);
    it->second.drawn = frame_;
  }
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
      const auto oldest = std::min_element(jobs_.begin(), jobs_.end(),
                                           [&](const Key& a, const Key& b) { return asked_[a] < asked_[b]; });
      queued_.erase(*oldest);
      asked_.erase(*oldest);
      jobs_.erase(oldest);
    }
    jobs_.push_back(key);
    queued_.insert(key);
  }
  wake_pending_ = true;
}

bool PictureCache::Making(const std::string& picture, int w, int h) const {
  const Key key = KeyFor(Resolve(picture), w, h);
  std::lock_guard lock(mu_);
  return making_.count(key) > 0;
}

bool PictureCache::Idle() const {
  std::lock_guard lock(mu_);
  return jobs_.empty() && in_flight_bytes_ == 0 && done_.empty();
}

void PictureCache::WakeWorkers() {
  if (!wake_pending_) return;
  wake_pending_ = false;
  wake_.notify_all();
}

bool PictureCache::WaitForWorkers(std::chrono::milliseconds timeout) {
  wake_pending_ = true;
  WakeWorkers();
  std::unique_lock lock(mu_);
  // Each worker wakes the others on finishing a picture, this wait among them.
  return wake_.wait_for(lock, timeout,
                        [&] { return in_flight_bytes_ == 0 && (jobs_.empty() || !RoomFor(*NextJob())); });
}

std::deque<PictureCache::Key>::iterator PictureCache::NextJob() {
  // The newest round first, and in it what was asked for first: the likeliest to be drawn.
  return std::max_element(jobs_.begin(), jobs_.end(),
                          [&](const Key& a, const Key& b) { return asked_[a] < asked_[b]; });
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

bool PictureCache::RaiseWorkers() {
  bool raised = true;
#ifdef __linux__
  // A player's account may not lift a thread out of the idle class; the wait is short then.
  sched_param none{};
  for (auto& w : workers_) raised = pthread_setschedparam(w.native_handle(), SCHED_OTHER, &none) == 0 && raised;
#endif
  return raised;
}

void PictureCache::WorkerLoop() {
  std::unique_lock lock(mu_);
  while (true) {
    wake_.wait(lock, [&] { return stop_ || !to_pack_.empty() || (!jobs_.empty() && RoomFor(*NextJob())); });
    if (stop_) return;
#ifdef __linux__
    // Ahead of the player, so only on time the game's thread leaves: sharing a core as an
    // equal (even at the lowest nice), a woken worker takes it from the frame being drawn.
    // Set for every job: the frame raises the workers while it waits for one.
    sched_param none{};
    sched_setscheduler(0, SCHED_IDLE, &none);
#endif
    if (!to_pack_.empty()) {
      ToPack t = to_pack_.front();
      to_pack_.pop_front();
      lock.unlock();
      Finished finished;
      finished.packed = Pack(t.made.surface, t.made.rows);
      finished.core = t.made.core;
      const std::size_t held = SurfaceBytes(t.made.surface);
      SDL_FreeSurface(t.made.surface);
      lock.lock();
      in_flight_bytes_ -= held;
      queued_.erase(t.key);
      if (!finished.packed.empty()) {
        waiting_bytes_ += finished.packed.bytes.size();
        done_[t.key] = std::move(finished);
      }
      wake_.notify_all();
      continue;
    }
    const auto next = NextJob();
    const Key key = *next;
    jobs_.erase(next);
    const std::size_t making = MakingBytes(key);
    in_flight_bytes_ += making;
    making_.insert(key);
    lock.unlock();
    std::string error;
    const Made made = Load(key, &error);
    lock.lock();
    if (made.surface && wanted_now_ == key) {
      // The frame is waiting for it: it takes the pixels as they are.
      in_flight_bytes_ -= making;
      queued_.erase(key);
      making_.erase(key);
      asked_.erase(key);
      handed_ = made;
      wake_.notify_all();
      continue;
    }
    lock.unlock();
    Finished finished;
    if (made.surface) {
      finished.empty = ShowsNothing(made.surface);
      if (!finished.empty) finished.packed = Pack(made.surface, made.rows);
      finished.core = made.core;
      SDL_FreeSurface(made.surface);
    }
    lock.lock();
    in_flight_bytes_ -= making;
    queued_.erase(key);
    making_.erase(key);
    if (finished.empty || !finished.packed.empty()) {
      waiting_bytes_ += finished.packed.bytes.size();
      done_[key] = std::move(finished);
    } else {
      // Unreadable, and reported; or made but not packed (memory was short), and made again
      // by the frame that draws it.
      if (!made.surface) done_errors_[key] = error;
      asked_.erase(key);
    }
    wake_.notify_all();  // another worker may have been waiting for room
  }
}

void PictureCache::AdoptFinished() {
  std::map<Key, Finished> done;
  std::map<Key, long> asked_in;
  {
    std::lock_guard lock(mu_);
    if (done_.empty() && done_errors_.empty()) return;
    done.swap(done_);
    waiting_bytes_ = 0;
    for (const auto& [k, f] : done) {
      asked_in[k] = asked_[k].round;
      asked_.erase(k);
    }
    for (auto& [k, e] : done_errors_) {
      failed_.insert(k.path);
      errors_[k.path] = e;
    }
    done_errors_.clear();
  }
  wake_pending_ = true;  // room again for workers held back
  for (auto& [k, f] : done) {
    if (f.empty) {
      empty_.insert(k.path);
      continue;
    }
    if (empty_.count(k.path)) continue;
    if (auto it = entries_.find(k); it != entries_.end()) {
      // A picture the frame made, packed since: it can go back to this form now.
      if (it->second.packed.empty() && f.packed.w == it->second.width && f.packed.h == it->second.height) {
        stats_.packed_bytes += f.packed.bytes.size();
        it->second.packed = std::move(f.packed);
      }
      continue;
    }
    Entry e;
    e.opaque = SDL_ISPIXELFORMAT_ALPHA(f.packed.format) == SDL_FALSE;
    e.rows = f.packed.rows;
    e.width = f.packed.w;
    e.height = f.packed.h;
    e.core = f.core;
    e.packed = std::move(f.packed);
    // Kept over budget only if it was asked for in the round just past.
    e.asked = asked_in[k];
    Add(k, std::move(e));
    ++stats_.prefetched;
  }
}

void PictureCache::LetGoOffScreen(bool making) {
  std::size_t off_screen = OffScreenBytes();
  for (auto k = lru_.end(); k != lru_.begin() && off_screen > budget_;) {
    --k;
    auto it = entries_.find(*k);
    Entry& e = it->second;
    const long kept_if_drawn_since = e.packed.empty() && !making ? frame_ - 1 : frame_;
    if (!e.texture || e.drawn >= kept_if_drawn_since) continue;
    off_screen -= e.bytes;
    SDL_DestroyTexture(e.texture);
    e.texture = nullptr;
    stats_.bytes -= e.bytes;
    e.bytes = 0;
    if (e.packed.empty()) {
      ++k;  // Forget erases the list node k pointed at
      Forget(it);
    }
  }
}

void PictureCache::EndFrame() {
  AdoptFinished();
  LetGoOffScreen(false);
  LetGoUnasked(frame_);
  ++frame_;
  std::unique_lock lock(mu_);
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
  // A view on screen or just left that the frame made and that has no packed form (its
  // pixels were given up before a worker packed them) is made again on a worker, before
  // what is asked for: packed, it lends its texture to the next view, and made first it
  // does not stand beside all the views made ahead.
  for (const auto& [k, e] : entries_) {
    if (!e.texture || !e.packed.empty() || e.bytes < kPackLaterBytes || k.w == 0 || e.drawn < frame_ - 2 ||
        done_.count(k))
      continue;
    if (!queued_.count(k)) {
      if (jobs_.size() >= kMaxQueuedJobs) continue;
      jobs_.push_back(k);
      queued_.insert(k);
      wake_pending_ = true;
    }
    asked_[k] = {frame_, -1};  // before the first asked for in this round
  }
  lock.unlock();
  WakeWorkers();
}

void PictureCache::LetGoUnasked(long round) {
  // Packed pictures drawn or asked for in the round stay, and others up to their budget.
  for (auto k = lru_.end(); k != lru_.begin();) {
    --k;
    auto it = entries_.find(*k);
    const Entry& e = it->second;
    // The view just left is wanted a frame longer, as its texture is.
    const bool unwanted = e.asked < round && e.drawn < round - 1 && stats_.packed_bytes > kPackedBudgetShare * budget_;
    if (!e.texture && (e.packed.empty() || unwanted)) {
      ++k;
      Forget(it);
    }
  }
}

void PictureCache::EndRound() { LetGoUnasked(frame_); }

void PictureCache::Clear() {
  for (auto& [k, e] : entries_)
    if (e.texture) SDL_DestroyTexture(e.texture);
  entries_.clear();
  lru_.clear();
  stats_.bytes = 0;
  stats_.packed_bytes = 0;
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
