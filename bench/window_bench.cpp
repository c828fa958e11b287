// Measurements of the window build on a room of 125 detailed stage pictures (generated
// here, so the figures do not wait for the room's art): the cost of drawing a room frame,
// the frame that shows a stage never drawn before, and peak memory after every stage; and
// on the game's own room: its frame, taps, first visits to every view, and peak memory.
// Run it under Xvfb through tools/measure_window.sh, which also times start-up and idle CPU.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <random>
#include <set>
#include <sstream>
#include <thread>

#include <SDL_image.h>

#include "app/runner.h"
#include "app/startup.h"
#include "items/closeups.h"
#include "platform/sdl/window_backend.h"

namespace {

constexpr int kStages = 125;
constexpr float kPitch = 2500;

// The game started in the window with these options, as the app starts it.
void StartInWindow(const tobira::Options& options, std::unique_ptr<platform::WindowBackend>& backend,
                   std::unique_ptr<tobira::Game>& game) {
  std::string error;
  backend = platform::WindowBackend::Open(tobira::WindowConfigFor(options), &error);
  if (!backend) throw std::runtime_error(error);
  game = tobira::StartGame(options, *backend, &error);
  if (!game) throw std::runtime_error(error);
}

// A stage about as detailed as the room's art: a gradient wall and floor, furniture of
// rounded rectangles, ellipses with radial gradients, polygons and strokes.
std::string StageSvg(int n) {
  std::mt19937 rng(static_cast<unsigned>(n));
  auto u = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
  std::ostringstream s;
  s << R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="1000" height="1000" viewBox="0 0 1000 1000"><defs>)svg";
  for (int g = 0; g < 12; ++g)
    s << "<radialGradient id='r" << g << "'><stop offset='0' stop-color='#" << std::hex << u(0x404040, 0xffffff)
      << "'/><stop offset='1' stop-color='#" << u(0x101010, 0x808080) << std::dec << "'/></radialGradient>";
  s << R"svg(<linearGradient id="wall" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#d8c8a8"/>)svg"
    << R"svg(<stop offset="1" stop-color="#a89070"/></linearGradient></defs>)svg";
  s << R"svg(<rect width="1000" height="640" fill="url(#wall)"/><rect y="640" width="1000" height="360" fill="#6b4f35"/>)svg";
  for (int i = 0; i < 48; ++i) {
    switch (i % 4) {
      case 0:
        s << "<rect x='" << u(0, 900) << "' y='" << u(0, 900) << "' width='" << u(20, 260) << "' height='" << u(20, 260)
          << "' rx='" << u(0, 30) << "' fill='url(#r" << u(0, 11) << ")' stroke='#302010' stroke-width='" << u(1, 6)
          << "'/>";
        break;
      case 1:
        s << "<ellipse cx='" << u(0, 1000) << "' cy='" << u(0, 1000) << "' rx='" << u(10, 200) << "' ry='" << u(10, 200)
          << "' fill='url(#r" << u(0, 11) << ")' opacity='0.8'/>";
        break;
      case 2: {
        s << "<polygon points='";
        for (int k = 0; k < 7; ++k) s << u(0, 1000) << ',' << u(0, 1000) << ' ';
        s << "' fill='#" << std::hex << u(0x202020, 0xe0e0e0) << std::dec << "' fill-opacity='0.7'/>";
        break;
      }
      default:
        s << "<path d='M" << u(0, 1000) << ' ' << u(0, 1000) << " C" << u(0, 1000) << ' ' << u(0, 1000) << ' '
          << u(0, 1000) << ' ' << u(0, 1000) << ' ' << u(0, 1000) << ' ' << u(0, 1000) << "' fill='none' stroke='#"
          << std::hex << u(0x101010, 0x909090) << std::dec << "' stroke-width='" << u(2, 14) << "'/>";
    }
  }
  s << "</svg>";
  return s.str();
}

// content/ with the strip scene and its pictures, made once per run.
std::string MakeContent() {
  const auto dir = std::filesystem::temp_directory_path() / "tobira_window_bench";
  std::filesystem::create_directories(dir / "scenes");
  std::filesystem::create_directories(dir / "pictures/stages");
  for (int n = 1; n <= kStages; ++n) {
    char name[32];
    std::snprintf(name, sizeof name, "stages/stage%03d.svg", n);
    std::ofstream(dir / "pictures" / name) << StageSvg(n);
  }
  std::ofstream(dir / "scenes/strip.yaml") << R"(objects:
  - name: Background
    size: [1080, 1920]
    image: {picture: "standin:", color: "#2b2622"}
  - name: Room
    pos: [0, 200]
    size: [1000, 1000]
    mask: true
    children:
      - name: PanelRooms
        children:
          - name: "Stage{n}"
            repeat: {var: n, from: 1, to: 125, step: [2500, 0]}
            size: [1000, 1000]
            image: "stages/stage{n:03}.svg"
            children:
              - {name: "Left{n}", pos: [-420, 0], size: [140, 140], image: {picture: "standin:<", color: "#8a6f4d"}, button: []}
              - {name: "Right{n}", pos: [420, 0], size: [140, 140], image: {picture: "standin:>", color: "#8a6f4d"}, button: []}
  - name: Caption
    pos: [0, -600]
    size: [900, 200]
    text: {text: "部屋から出る方法を探してください。", size: 56, color: "#f0e8d8"}
)";
  return dir.string();
}

struct Room {
  tobira::Options options;
  std::unique_ptr<platform::WindowBackend> backend;
  std::unique_ptr<tobira::Game> game;
  host::SceneObject* strip = nullptr;

  Room() {
    options.content_dir = MakeContent();
    options.data_dir = options.content_dir;
    options.script = "-";
    options.first_scene = "strip";
    StartInWindow(options, backend, game);
    strip = game->engine().Find("PanelRooms");
  }
  void Frame() {
    backend->PollInput(game->engine());
    game->engine().Frame(1.0 / 60);
    backend->Present(game->engine());
  }
  void Show(int n) { strip->SetLocalPosition({-kPitch * static_cast<float>(n - 1), 0, 0}); }
  // A player looks at a stage for a moment: idle frames while the neighbours rasterise.
  void Linger() {
    for (int i = 0; i < 3; ++i) {
      Frame();
      std::this_thread::sleep_for(std::chrono::milliseconds(60));
    }
    Frame();
  }
};

Room& TheRoom() {
  static Room room;
  return room;
}

double PeakMiB() {
  rusage ru{};
  getrusage(RUSAGE_SELF, &ru);
  return static_cast<double>(ru.ru_maxrss) / 1024.0;
}

double Ms(std::chrono::steady_clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

// Each iteration draws the whole window again and sends it to the screen.
void DrawWholeFrames(benchmark::State& state, platform::WindowBackend& backend, const host::Engine& engine) {
  for (auto _ : state) {
    backend.RequestRedraw();
    const auto t0 = std::chrono::steady_clock::now();
    backend.Present(engine);
    state.SetIterationTime(Ms(std::chrono::steady_clock::now() - t0) / 1000);
  }
}

void BM_DrawRoomFrame(benchmark::State& state) {
  Room& room = TheRoom();
  room.Show(1);
  room.Linger();
  DrawWholeFrames(state, *room.backend, room.game->engine());
}
BENCHMARK(BM_DrawRoomFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

// Walks the whole strip: each step shows a stage never drawn before. The frame that shows
// it must fit in one 60 Hz frame when the neighbours were prefetched.
void BM_ShowNewStage(benchmark::State& state) {
  Room& room = TheRoom();
  int n = 1;
  double worst = 0;
  room.Show(n);
  room.Linger();  // the first stage is on screen before the walk starts
  const long missed_before = room.backend->pictures().stats().rasterised;
  for (auto _ : state) {
    state.PauseTiming();
    if (n >= kStages) n = 1;
    room.Show(n);
    room.Linger();
    ++n;
    state.ResumeTiming();
    const auto t0 = std::chrono::steady_clock::now();
    room.Show(n);
    room.Frame();
    const double ms = Ms(std::chrono::steady_clock::now() - t0);
    worst = std::max(worst, ms);
    state.SetIterationTime(ms / 1000);
  }
  state.counters["worst_ms"] = worst;
  state.counters["drawn_without_prefetch"] =
      static_cast<double>(room.backend->pictures().stats().rasterised - missed_before);
}
BENCHMARK(BM_ShowNewStage)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(kStages - 1);

// After every stage has been on screen: the process's peak memory and what the picture
// cache holds.
void BM_PeakMemoryAfterAllStages(benchmark::State& state) {
  Room& room = TheRoom();
  state.counters["peak_before_MiB"] = PeakMiB();
  for (auto _ : state) {
    for (int n = 1; n <= kStages; ++n) {
      room.Show(n);
      room.Frame();
    }
  }
  state.counters["peak_MiB"] = PeakMiB();
  state.counters["cache_MiB"] = static_cast<double>(room.backend->pictures().stats().bytes) / (1024.0 * 1024.0);
}
BENCHMARK(BM_PeakMemoryAfterAllStages)->Iterations(1)->Unit(benchmark::kMillisecond);

// One detailed stage rasterised at the size it is drawn in the window: the cost a
// prefetch takes off the frame.
void BM_RasteriseStage(benchmark::State& state) {
  Room& room = TheRoom();
  const std::string path = *room.options.content_dir + "/pictures/stages/stage007.svg";
  for (auto _ : state) {
    SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb");
    SDL_Surface* s = IMG_LoadSizedSVG_RW(rw, 958, 958);
    SDL_RWclose(rw);
    benchmark::DoNotOptimize(s);
    SDL_FreeSurface(s);
  }
}
BENCHMARK(BM_RasteriseStage)->Unit(benchmark::kMillisecond);

// The game's own room and close-ups (content/), played through the runner in the window
// with a player's pause after each tap. Each timed step is the frame that answers one tap.
struct GameRoom {
  tobira::Options options;
  std::unique_ptr<platform::WindowBackend> backend;
  std::unique_ptr<tobira::Game> game;
  std::unique_ptr<tobira::Runner> runner;

  GameRoom() {
    const auto data = std::filesystem::temp_directory_path() / "tobira_bench_game";
    std::filesystem::remove_all(data);
    std::filesystem::create_directories(data);
    options.content_dir = TOBIRA_CONTENT_DIR;
    options.data_dir = data.string();
    options.script = "-";
    StartInWindow(options, backend, game);
    runner = std::make_unique<tobira::Runner>(game->engine(), *backend, 1.0 / 60);
    game->AddRunnerCommands(*runner);
    for (const char* line :
         {"load room1", "wait 8.5", "tap TestAdClose", "tap StoryClose", "wait 0.5", "tap HowtoClose", "wait 1"})
      Run(line);
    Pause();
  }
  void Run(const std::string& line) {
    const auto answer = runner->Execute(line);
    if (answer && answer->find("\"error\"") != std::string::npos) throw std::runtime_error(line + ": " + *answer);
  }
  void Pause() {
    for (int i = 0; i < 4; ++i) {
      runner->RunFrames(1);
      std::this_thread::sleep_for(std::chrono::milliseconds(80));
    }
  }
  // The same pause, over as soon as every picture asked for ahead is made and taken in.
  void PauseUntilMade() {
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(320);
    do {
      runner->RunFrames(1);
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    } while (!backend->pictures().Idle() && std::chrono::steady_clock::now() < until);
    runner->RunFrames(1);
  }
};

GameRoom& TheGameRoom() {
  static GameRoom room;
  return room;
}

// A whole frame of the game's room: its first view with the bar, the items and the ad.
void BM_DrawGameRoomFrame(benchmark::State& state) {
  GameRoom& room = TheGameRoom();
  DrawWholeFrames(state, *room.backend, room.game->engine());
}
BENCHMARK(BM_DrawGameRoomFrame)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// Taking the first items, looking at each through the bar and turning its close-ups, then
// a walk round the four walls and into the hall. Every view and close-up a tap shows was
// named ahead by the game (pickups included), so no step should rasterise in its frame.
void BM_GameTaps(benchmark::State& state) {
  struct Step {
    const char* tap;
    bool pickup;
  };
  static const Step kSteps[] = {
      {"tap Kesi1", true},        {"tap Close2_1", false},   {"tap Workbench", false},  {"tap PencilTray", false},
      {"tap BrassKey", true},     {"tap TurnTag", false},    {"tap TurnKeyBow", false}, {"tap Close3_3", false},
      {"tap Back007", false},     {"tap Drawer", false},     {"tap HalfLens", true},    {"tap Close4_1", false},
      {"tap Back010", false},     {"tap Slot2", false},      {"tap Look", false},       {"tap Close2_1", false},
      {"tap Slot3", false},       {"tap Look", false},       {"tap TurnTag", false},    {"tap TurnKeyBow", false},
      {"tap TurnKeyBack", false}, {"tap Close3_1", false},   {"tap Slot4", false},      {"tap Look", false},
      {"tap Close4_1", false},    {"tap Back008", false},    {"tap Left001", false},    {"tap Lantern", false},
      {"tap Back046", false},     {"tap Left004", false},    {"tap Doorway", false},    {"tap TallCabinet", false},
      {"tap Back072", false},     {"tap Back005", false},    {"tap Right003", false},   {"tap Right004", false},
      {"tap Right001", false},    {"tap WindowSeat", false}, {"tap Back019", false},    {"tap Left002", false},
  };
  GameRoom& room = TheGameRoom();
  std::size_t i = 0;
  double worst = 0;
  double worst_pickup = 0;
  long missed = 0;
  for (auto _ : state) {
    const Step& step = kSteps[i++ % std::size(kSteps)];
    const long before = room.backend->pictures().stats().rasterised;
    const auto t0 = std::chrono::steady_clock::now();
    room.Run(step.tap);
    const double ms = Ms(std::chrono::steady_clock::now() - t0);
    state.SetIterationTime(ms / 1000);
    if (std::getenv("BENCH_STEPS"))  // each step's frame, the pictures it made itself, what is held
      std::fprintf(stderr, "%-18s %6.2f ms  %ld  cache %5.1f MiB  peak %5.1f MiB\n", step.tap, ms,
                   room.backend->pictures().stats().rasterised - before,
                   static_cast<double>(room.backend->pictures().stats().bytes) / (1024.0 * 1024.0), PeakMiB());
    if (step.pickup) {
      worst_pickup = std::max(worst_pickup, ms);
    } else {
      worst = std::max(worst, ms);
      missed += room.backend->pictures().stats().rasterised - before;
    }
    state.PauseTiming();
    room.Pause();
    state.ResumeTiming();
  }
  state.counters["worst_ms"] = worst;
  state.counters["drawn_without_prefetch"] = static_cast<double>(missed);
  state.counters["pickup_worst_ms"] = worst_pickup;
}
BENCHMARK(BM_GameTaps)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(40);

// The game's room after every one of its 125 views has been on screen, each for a moment
// (long enough for what it names next to be made ahead).
void BM_GamePeakMemoryAfterAllStages(benchmark::State& state) {
  GameRoom& room = TheGameRoom();
  state.counters["peak_before_MiB"] = PeakMiB();
  for (auto _ : state) {
    for (int n = 1; n <= kStages; ++n) {
      char line[32];
      std::snprintf(line, sizeof line, "call Moves.STAGE%03d", n);
      const long before = room.backend->pictures().stats().rasterised;
      room.Run(line);
      room.runner->RunFrames(1);
      std::this_thread::sleep_for(std::chrono::milliseconds(40));
      room.runner->RunFrames(1);
      if (std::getenv("BENCH_STEPS"))
        std::fprintf(stderr, "stage %3d  %ld  peak %5.1f MiB\n", n,
                     room.backend->pictures().stats().rasterised - before, PeakMiB());
    }
  }
  state.counters["peak_MiB"] = PeakMiB();
  state.counters["cache_MiB"] = static_cast<double>(room.backend->pictures().stats().bytes) / (1024.0 * 1024.0);
  state.counters["packed_MiB"] = static_cast<double>(room.backend->pictures().stats().packed_bytes) / (1024.0 * 1024.0);
}
BENCHMARK(BM_GamePeakMemoryAfterAllStages)->Iterations(1)->Unit(benchmark::kMillisecond);

// Every view of the game's room stood in for a player's pause, the 125 stages and then the
// 41 close-ups, from a new game: each control there that is bound to the room's rules
// (not the bar, the menu, the windows or the ways out) is tapped, and the game put back as it was
// (flags, the view) before the next. The frame of a tap that shows a view never drawn
// before is a first visit: every one must be drawn within a 60 Hz frame, so everything a
// tap away has to be ready, however many things a view has to tap.
void BM_FirstVisits(benchmark::State& state) {
  GameRoom& room = TheGameRoom();
  struct View {
    std::string placement;  // the operation that puts the player there
    bool closeup;
  };
  std::vector<View> views;
  for (int n = 1; n <= kStages; ++n) {
    char op[32];
    std::snprintf(op, sizeof op, "Moves.STAGE%03d", n);
    views.push_back({op, false});
  }
  tobira::ForEachCloseup([&](int, const std::string& name) { views.push_back({"Moves." + name, true}); });

  const std::set<int> new_game = [&] {
    std::set<int> flags;
    const auto s = room.runner->State();
    for (int f : s["flags"]) flags.insert(f);
    return flags;
  }();
  // What the player sees: the close-up when one is open, else the stage.
  auto seen_now = [&] {
    const auto s = room.runner->State();
    if (!s["closeup"].is_null()) return "close-up " + std::to_string(s["closeup"].get<int>());
    if (!s["stage"].is_null()) return "stage " + std::to_string(s["stage"].get<int>());
    return "scene " + s["scene"].get<std::string>();
  };
  auto stand_at = [&](const View& v) {
    std::set<int> now;
    const auto s = room.runner->State();
    for (int f : s["flags"]) now.insert(f);
    for (int f : now)
      if (!new_game.count(f)) room.Run("flag " + std::to_string(f) + " 0");
    for (int f : new_game)
      if (!now.count(f)) room.Run("flag " + std::to_string(f) + " 1");
    if (!v.closeup && !room.runner->State()["closeup"].is_null()) room.Run("call ItemWaku.ITEM_CLOSE");
    room.Run("call " + v.placement);
  };

  std::set<std::string> drawn;
  int first_visits = 0, over_a_frame = 0;
  long made_in_frame = 0;
  double worst = 0;
  std::string worst_tap;
  for (auto _ : state) {
    for (const View& v : views) {
      stand_at(v);
      room.PauseUntilMade();
      drawn.insert(seen_now());
      std::vector<std::string> controls;
      const auto listed = room.runner->Controls();
      for (const auto& c : listed["controls"]) {
        bool rules = !c["ops"].empty();
        for (const auto& op : c["ops"]) {
          const std::string name = op.get<std::string>();
          rules = rules && name.rfind("Moves.", 0) == 0 && name.rfind("Moves.GameEnding", 0) != 0;
        }
        if (rules) controls.push_back(c["name"]);
      }
      for (const std::string& c : controls) {
        const long before = room.backend->pictures().stats().rasterised;
        const auto t0 = std::chrono::steady_clock::now();
        const auto answer = room.runner->Execute("tap " + c);
        const double ms = Ms(std::chrono::steady_clock::now() - t0);
        if (answer && answer->find("\"error\"") != std::string::npos) continue;  // gone since the list
        const std::string now = seen_now();
        if (drawn.insert(now).second) {
          ++first_visits;
          over_a_frame += ms > 1000.0 / 60 ? 1 : 0;
          made_in_frame += room.backend->pictures().stats().rasterised - before;
          if (ms > worst) {
            worst = ms;
            worst_tap = v.placement + " tap " + c;
          }
          if (std::getenv("BENCH_STEPS"))
            std::fprintf(
                stderr, "%-16s tap %-18s -> %-12s %6.2f ms  %ld  packed %4.1f MiB  peak %5.1f MiB\n",
                v.placement.c_str(), c.c_str(), now.c_str(), ms, room.backend->pictures().stats().rasterised - before,
                static_cast<double>(room.backend->pictures().stats().packed_bytes) / (1024.0 * 1024.0), PeakMiB());
        }
        stand_at(v);
        room.PauseUntilMade();
      }
    }
  }
  state.counters["first_visits"] = first_visits;
  state.counters["over_16.7ms"] = over_a_frame;
  state.counters["worst_ms"] = worst;
  state.counters["drawn_without_prefetch"] = static_cast<double>(made_in_frame);
  state.counters["peak_MiB"] = PeakMiB();
  state.SetLabel("worst: " + worst_tap);
}
BENCHMARK(BM_FirstVisits)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
