// Pictures as textures: SVG made at the pixel size it is drawn at (from the build's raster
// where one shows it as sharply, else rasterised), PNG loaded at its own size and scaled
// when drawn. A long run of identical rows (a panel's plain middle) is held once (see
// repeated_rows.h). Textures live in a cache bounded in bytes, least recently drawn first
// out, so memory stays flat however many stages a room has. Pictures about to come on
// screen are made ahead on worker threads, the likeliest first; what is no longer asked
// for is dropped before it is made, and is not kept past the budget once made.
#pragma once

#include <SDL.h>

#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <list>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "platform/sdl/packed_picture.h"
#include "platform/sdl/raster_file.h"
#include "platform/sdl/repeated_rows.h"

namespace platform {

class PictureCache {
 public:
  struct Stats {
    std::size_t bytes = 0;         // texture memory held now
    std::size_t packed_bytes = 0;  // and of the pictures held packed
    std::size_t entries = 0;
    long rasterised = 0;  // pictures made on the drawing thread (a prefetch missed)
    long prefetched = 0;  // pictures made ahead on the worker
  };

  // `raster_dir` holds the build's rasters of the large SVGs (see raster_file.h), or is empty.
  PictureCache(SDL_Renderer* renderer, std::string pictures_dir, std::string raster_dir, std::size_t budget_bytes);
  ~PictureCache();
  PictureCache(const PictureCache&) = delete;
  PictureCache& operator=(const PictureCache&) = delete;

  struct Picture {
    SDL_Texture* texture = nullptr;
    bool opaque = false;        // no transparent pixel: drawn without blending
    bool empty = false;         // no pixel shows: no texture, nothing to draw
    RepeatedRows rows;          // the run of identical rows the texture holds once
    int width = 0, height = 0;  // what the texture holds, in pixels (0 when nothing is held)
    SDL_Rect core{};            // its opaque core (a band through its middle), in the whole picture's pixels
  };
  // The texture of `picture` for a rectangle of `w` x `h` pixels; none when the file is
  // missing or unreadable (TakeError says why, for the caller to log once).
  // Pictures under `svg_dir` (an absolute folder, such as the system's flags) have their
  // rasters in `raster_dir`.
  void AddRasters(std::string svg_dir, std::string raster_dir) {
    rasters_.Add(std::move(svg_dir), std::move(raster_dir));
  }
  Picture Get(const std::string& picture, int w, int h);
  // How long a frame waits at most for a worker already making the picture it needs, before
  // it makes the picture itself; a quarter second by default (a frame where the workers
  // cannot be raised out of the idle class: 16 ms). A slow machine's tests lengthen it.
  void set_wait_for_worker(std::chrono::milliseconds most) { wait_for_worker_ = wait_for_idle_worker_ = most; }
  // What is already held for `picture` at that size: its texture, or for one held packed
  // only its size and whether it is opaque; nothing is read or made.
  [[nodiscard]] Picture Held(const std::string& picture, int w, int h) const;
  // Asks for the picture to be ready when it is drawn at that size soon.
  void Prefetch(const std::string& picture, int w, int h);
  // The picture is on screen at that size in this frame, though a frame that redraws only
  // what changed may not draw it: its texture stays. Said of everything on screen before a
  // frame draws, so what is not said of may lend its texture to a picture being unpacked.
  // `covered`: under an opaque picture, it keeps its texture only when it has no packed
  // form to come back from.
  void Showing(const std::string& picture, int w, int h, bool covered = false);
  // Takes what the workers finished and evicts, least recently used first, the textures
  // neither drawn nor shown this frame past the budget, and the packed pictures past theirs
  // that were neither drawn nor asked for.
  void EndFrame();
  // Said once the window has asked for what comes next after a frame: the packed pictures
  // asked for before and not now go past their budget before the workers make the new ones,
  // so the pictures of the place left and of the place reached are not held together.
  void EndRound();
  // Takes the workers' finished pictures in, packed (EndFrame does it too).
  void AdoptFinished();
  // Sets the workers on what was asked for since they were last woken (EndFrame does it
  // too). Not before the frame is on screen: woken mid-frame, on a single core they would
  // take it over.
  void WakeWorkers();
  // Sets the workers on what was asked for and waits until they have nothing they can
  // start: all made, or what is left waits for room the game's thread makes in EndFrame.
  // False when `timeout` passes first. For tests, which cannot know how long a loaded
  // machine takes.
  bool WaitForWorkers(std::chrono::milliseconds timeout);
  // Drops every picture held (the renderer's targets changed, or memory is short).
  void Clear();

  [[nodiscard]] const Stats& stats() const { return stats_; }
  // Nothing asked for ahead is waiting to be made, being made, or waiting to be taken in.
  [[nodiscard]] bool Idle() const;
  // A worker has started making this picture and has not finished it.
  [[nodiscard]] bool Making(const std::string& picture, int w, int h) const;
  [[nodiscard]] std::string TakeError(const std::string& picture);

  // content/pictures/PATH, or PATH itself when absolute.
  [[nodiscard]] std::string Resolve(const std::string& picture) const;
  [[nodiscard]] static bool IsVector(const std::string& path);
  // The pixel size a picture of `canvas_units` is rasterised at.
  [[nodiscard]] static int PixelSize(float canvas_units, float scale) {
    return static_cast<int>(std::lround(canvas_units * scale));
  }

 private:
  struct Key {
    std::string path;
    int w, h;  // 0 x 0 for pictures kept at their own size (PNG)
    bool operator==(const Key&) const = default;
    // Spelled out: not every C++ library that phones build with has <=> for std::string.
    bool operator<(const Key& o) const { return std::tie(path, w, h) < std::tie(o.path, o.w, o.h); }
  };
  struct Entry {
    SDL_Texture* texture = nullptr;  // made when it is drawn
    std::size_t bytes = 0;           // of the texture
    PackedPicture packed;            // made ahead: kept packed, drawn or not
    std::list<Key>::iterator lru;
    long asked = 0;   // the last round it was drawn or asked for ahead
    long drawn = -1;  // the last frame it was drawn
    bool opaque = false;
    RepeatedRows rows;
    int width = 0, height = 0;
    SDL_Rect core{};
  };
  // A picture made, ready to become a texture.
  struct Made {
    SDL_Surface* surface = nullptr;
    RepeatedRows rows;
    SDL_Rect core{};
  };
  // A picture made ahead: packed, or known to show nothing.
  struct Finished {
    PackedPicture packed;
    bool empty = false;
    SDL_Rect core{};
  };
  // A picture the frame made itself, its pixels handed to a worker to pack: once packed it
  // can go back to its packed form and lend its texture like one made ahead.
  struct ToPack {
    Key key;
    Made made;
  };

  Key KeyFor(const std::string& path, int w, int h) const;
  Made Load(const Key& key, std::string* error) const;
  SDL_Surface* Decode(const Key& key, std::string* error) const;
  Picture Insert(const Key& key, Made made);
  // Hands a picture made in the frame to the workers to pack, or frees it.
  void PackLater(const Key& key, Made made);
  // Frees the pictures handed over to pack that no worker has started on.
  void DropPacksNotStarted();  // under mu_
  static Picture Shown(const Entry& e);
  Picture Use(Entry& e);  // its texture, unpacked when it has none yet
  // The texture of a picture of the same size held packed too and off screen this frame,
  // taken from it, when those are over budget (it would go at the end of the frame).
  SDL_Texture* SpareFor(const Entry& e);
  [[nodiscard]] std::size_t OffScreenBytes() const;  // of the textures not drawn or shown this frame
  // Textures neither drawn nor shown this frame go past the budget, least recently used
  // first, back to their packed form when they have one. One made in a frame has none and
  // would be made again from scratch: at the end of a frame it stays a frame longer, so the
  // view just left is not made again behind the player while the next one waits; not when
  // the frame is `making` a picture itself and needs the memory.
  void LetGoOffScreen(bool making);
  // Packed pictures neither asked for in `round` nor drawn in the two frames before it go,
  // least recently used first, past their budget; and those with nothing held at all.
  void LetGoUnasked(long round);
  Entry& Add(const Key& key, Entry e);
  void Forget(std::map<Key, Entry>::iterator it);
  std::deque<Key>::iterator NextJob();               // under mu_
  [[nodiscard]] bool RoomFor(const Key& key) const;  // under mu_
  static std::size_t MakingBytes(const Key& key);
  void Touch(Entry& e);
  // To the game thread's priority, until each starts its next job; false when the system
  // refused it for any of them.
  bool RaiseWorkers();
  void WorkerLoop();

  SDL_Renderer* renderer_;
  std::string pictures_dir_;
  RasterFiles rasters_;
  std::size_t budget_;  // for textures not drawn this frame
  std::map<Key, Entry> entries_;
  std::list<Key> lru_;                         // front: drawn or asked for most recently
  std::map<std::string, std::string> errors_;  // path -> reason not yet logged
  std::set<std::string> failed_;               // paths that could not be read: not retried
  std::set<std::string> empty_;                // paths of pictures that show nothing
  Stats stats_;
  long frame_ = 0;

  // The workers: jobs in, packed pictures out.
  mutable std::mutex mu_;
  std::condition_variable wake_;
  std::deque<Key> jobs_;
  std::set<Key> queued_;        // in jobs_ or being made
  std::deque<ToPack> to_pack_;  // taken before any job: their pixels are held already
  std::set<Key> making_;        // jobs a worker has started on
  // The one the frame is waiting for, and its pixels once the worker has them: handed over
  // as they are, not packed first.
  std::optional<Key> wanted_now_;
  // How long that frame waits at most. The worker has a head start and runs at the frame's
  // priority meanwhile, so it finishes sooner than the frame could make the picture again
  // beside it (holding it twice, on the worker's core); the bound is for a worker kept off
  // its core. Workers that cannot be raised out of the idle class may get no time while the
  // game's thread is busy, so for them the frame waits a frame at most.
  std::chrono::milliseconds wait_for_worker_{250}, wait_for_idle_worker_{16};
  Made handed_;
  struct Asked {
    long round = 0;  // the frame after which it was last asked for
    int order = 0;   // its place among what was asked for in that round
    // Less likely to be drawn soon: asked for in an earlier round, or later in the same one.
    bool operator<(const Asked& o) const { return round != o.round ? round < o.round : order > o.order; }
  };
  std::map<Key, Asked> asked_;  // of the pictures queued, being made or waiting
  int asked_this_round_ = 0;
  std::size_t in_flight_bytes_ = 0;  // what the pictures being made (here or on a worker) may hold
  std::map<Key, Finished> done_;
  std::size_t waiting_bytes_ = 0;  // of the pictures in done_
  std::map<Key, std::string> done_errors_;
  bool stop_ = false;
  bool wake_pending_ = false;  // jobs or room since the workers were last woken (game thread)
  std::vector<std::thread> workers_;
};

}  // namespace platform
