// The window build end to end under the offscreen driver: what a screenshot shows, the
// language's Han forms, hint outlines, clicks through the letterbox, unreadable pictures,
// and sound sources beside overlapping one-shots.
#include <gtest/gtest.h>

#include <SDL_image.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <sstream>
#include <thread>

#include "app/startup.h"
#include "host/sqlite_store.h"
#include "platform/sdl/canvas_view.h"
#include "platform/sdl/desktop_system.h"
#include "platform/sdl/window_backend.h"
#include "tests/support/wait.h"

namespace platform {
namespace {

void WriteTone(const std::string& path);

struct Rgb {
  int r, g, b;
};

class WindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    dir_ = std::filesystem::temp_directory_path() / ("tobira_window_test_" + std::to_string(getpid()));
    std::filesystem::create_directories(dir_);
    options_.content_dir = TOBIRA_WINDOW_TEST_CONTENT;
    options_.data_dir = dir_.string();
    options_.script = "-";  // reachability stays as the test sets it
    options_.first_scene = "widgets";
    std::string error;
    backend_ = WindowBackend::Open(tobira::WindowConfigFor(options_), &error);
    ASSERT_TRUE(backend_) << error;
    game_ = tobira::StartGame(options_, *backend_, &error);
    ASSERT_TRUE(game_) << error;
    Frames(2);
  }
  void TearDown() override {
    if (game_) game_->Shutdown();
    game_.reset();
    backend_.reset();
    std::filesystem::remove_all(dir_);
  }
  host::Engine& engine() { return game_->engine(); }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) {
      backend_->PollInput(engine());
      engine().Frame(1.0 / 60);
      backend_->Present(engine());
    }
  }
  // The current frame as the runner's `screenshot` writes it.
  SDL_Surface* Shot() {
    const std::string path = (dir_ / "shot.png").string();
    std::string error;
    EXPECT_TRUE(backend_->Screenshot(engine(), path, &error)) << error;
    SDL_Surface* loaded = IMG_Load(path.c_str());
    EXPECT_NE(loaded, nullptr);
    SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    shots_.emplace_back(s, SDL_FreeSurface);
    return s;
  }
  static Rgb Pixel(SDL_Surface* s, int x, int y) {
    const Uint32 p = static_cast<const Uint32*>(s->pixels)[y * (s->pitch / 4) + x];
    return {static_cast<int>((p >> 16) & 255), static_cast<int>((p >> 8) & 255), static_cast<int>(p & 255)};
  }
  static bool Near(Rgb a, Rgb b, int tolerance = 8) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
  }
  // Pixels darker than half grey in a canvas rectangle: the ink of text.
  static long Ink(SDL_Surface* s, SDL_Rect r) {
    long n = 0;
    for (int y = r.y; y < r.y + r.h; ++y)
      for (int x = r.x; x < r.x + r.w; ++x)
        if (const Rgb p = Pixel(s, x, y); p.r + p.g + p.b < 3 * 128) ++n;
    return n;
  }
  static long Differing(SDL_Surface* a, SDL_Surface* b, SDL_Rect r) {
    long n = 0;
    for (int y = r.y; y < r.y + r.h; ++y)
      for (int x = r.x; x < r.x + r.w; ++x)
        if (!Near(Pixel(a, x, y), Pixel(b, x, y), 24)) ++n;
    return n;
  }
  void Click(int x, int y) {
    SDL_Event e{};
    for (Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
      e.type = type;
      e.button.button = SDL_BUTTON_LEFT;
      e.button.which = 0;
      e.button.x = x;
      e.button.y = y;
      SDL_PushEvent(&e);
    }
  }

  tobira::Options options_;
  std::filesystem::path dir_;
  std::unique_ptr<WindowBackend> backend_;
  std::unique_ptr<tobira::Game> game_;
  std::vector<std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)>> shots_;
};

TEST_F(WindowTest, ScreenshotShowsTheSceneAtCanvasSize) {
  SDL_Surface* s = Shot();
  ASSERT_EQ(s->w, 1080);
  ASSERT_EQ(s->h, 1920);
  EXPECT_TRUE(Near(Pixel(s, 540, 1850), {0xf4, 0xef, 0xe6})) << "the background stand-in fills the canvas";
  const Rgb door = Pixel(s, 270, 380);  // the middle of the SVG door's upper panel
  EXPECT_LT(door.r + door.g + door.b, 3 * 140) << "the SVG picture is drawn, in its wood colour";
  EXPECT_GT(Ink(s, {90, 950, 900, 260}), 5000) << "the Japanese label shows its text";
}

// A label inside what the game expects next is laid out on a still frame before it shows,
// just as the frame that shows it asks for it: that frame lays nothing out.
TEST_F(WindowTest, ALabelExpectedNextIsLaidOutAhead) {
  host::SceneObject* label = engine().Find("English");
  ASSERT_NE(label, nullptr);
  label->text->text = "Laid out before it shows";
  label->SetActive(false);
  const auto frame = [&] {  // the label named as coming next, as the room's hooks name things
    backend_->PollInput(engine());
    engine().Frame(1.0 / 60);
    engine().ExpectSoon(*label);
    backend_->Present(engine());
  };
  frame();  // drawn, the label gone: it hears what comes next
  const std::size_t before = backend_->labels().bytes();
  frame();  // still
  const std::size_t ahead = backend_->labels().bytes();
  EXPECT_GT(ahead, before) << "laid out on the still frame";
  label->SetActive(true);
  frame();
  EXPECT_EQ(backend_->labels().bytes(), ahead) << "the frame that shows it finds it laid out";
  EXPECT_GT(Ink(Shot(), {90, 840, 900, 180}), 500) << "and it shows";
}

// Every view the game names as a tap away is made ahead, however many a place offers (the
// room's hall has fourteen), not only the first few.
TEST_F(WindowTest, EveryViewATapAwayIsMadeAhead) {
  constexpr int kViews = 16;
  std::vector<host::SceneObject*> views;
  for (int i = 0; i < kViews; ++i) {
    const std::string picture = (dir_ / ("view" + std::to_string(i) + ".svg")).string();
    std::ofstream(picture) << "<svg xmlns='http://www.w3.org/2000/svg' width='1000' height='1000'><rect width='1000' "
                              "height='1000' fill='#"
                           << std::hex << 0x203040 + i * 0x080604 << "'/></svg>";
    host::SceneObject* view = engine().CreateObject("View" + std::to_string(i));
    view->SetLocalPosition({2500.0F * static_cast<float>(i + 1), 0, 0});  // along a strip, off screen
    view->SetSize({1000, 1000});
    view->image = host::Image{.picture = picture};
    views.push_back(view);
  }
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(SDL_GetRenderer(backend_->window()), &w, &h);
  const int side = PictureCache::PixelSize(1000, CanvasView::Fit(w, h).scale);
  const auto made = [&] {
    int n = 0;
    for (host::SceneObject* v : views) n += backend_->pictures().Held(v->image->picture, side, side).width > 0;
    return n;
  };
  // Named every frame, as the room names what each of its controls would show, until all are
  // made or the generous deadline passes (a frame takes in what the workers made).
  const auto until =
      std::chrono::steady_clock::now() + std::chrono::duration<double>(tobira::testing::kGenerousSeconds);
  while (made() < kViews && std::chrono::steady_clock::now() < until) {
    backend_->PollInput(engine());
    engine().Frame(1.0 / 60);
    for (host::SceneObject* v : views) engine().ExpectSoon(*v);
    backend_->RequestRedraw();
    backend_->Present(engine());
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  EXPECT_EQ(made(), kViews) << "views named a tap away never made ahead";
}

TEST_F(WindowTest, AVectorPictureOfAnotherShapeSitsInTheMiddleOfItsRectangle) {
  // The door is taller than wide; in a wide rectangle it keeps its shape, centred.
  host::SceneObject* wide = engine().CreateObject("WideDoor");
  wide->SetLocalPosition({0, -700, 0});
  wide->SetSize({900, 160});
  wide->image = host::Image{.picture = "door.svg"};
  Frames(1);
  SDL_Surface* s = Shot();
  const Rgb middle = Pixel(s, 540, 1660);
  EXPECT_LT(middle.r + middle.g + middle.b, 3 * 170) << "the door is drawn across the middle";
  EXPECT_TRUE(Near(Pixel(s, 130, 1660), {0xf4, 0xef, 0xe6})) << "the left end of the rectangle stays background";
  EXPECT_TRUE(Near(Pixel(s, 950, 1660), {0xf4, 0xef, 0xe6})) << "and so does the right end";
}

TEST_F(WindowTest, PicturesWhoseEdgesRoundOutwardsLeaveNoSeam) {
  // White square pictures side by side over red, on rectangles whose edges fall between
  // pixels: where rounding makes a rectangle a pixel wider than its picture, no red may show.
  host::SceneObject* red = engine().CreateObject("Red");
  red->SetSize({1080, 1920});
  red->image = host::Image{.picture = "standin:", .color = {1, 0, 0, 1}};
  constexpr float kSide = 200.4F;
  for (int i = 0; i < 5; ++i) {
    host::SceneObject* tile = engine().CreateObject("Tile" + std::to_string(i));
    tile->SetLocalPosition({kSide * static_cast<float>(i - 2), 0.3F, 0});
    tile->SetSize({kSide, kSide});
    tile->image = host::Image{.picture = "white.svg"};
  }
  Frames(1);
  SDL_Surface* s = Shot();
  int seams = 0;
  for (int x = 45; x < 1035; ++x)
    for (int y = 870; y < 1050; ++y) seams += Near(Pixel(s, x, y), {255, 0, 0}, 60) ? 1 : 0;
  EXPECT_EQ(seams, 0);
}

TEST_F(WindowTest, HanCharactersTakeTheFormsOfThePlayersLanguage) {
  engine().system().SetLanguage(host::Language::Japanese, "ja");
  Frames(1);
  SDL_Surface* japanese = Shot();
  engine().system().SetLanguage(host::Language::ChineseSimplified, "zh-Hans");
  Frames(1);
  SDL_Surface* chinese = Shot();
  // "骨" and "直" sit at the start of the left-aligned label.
  EXPECT_GT(Differing(japanese, chinese, {90, 1245, 200, 90}), 40);
  engine().system().SetLanguage(host::Language::English, "en");
  Frames(1);
  EXPECT_EQ(Differing(japanese, Shot(), {90, 1245, 200, 90}), 0) << "other languages use the Japanese face";
}

TEST_F(WindowTest, HeldHintsOutlineTappableControls) {
  // The arrow stand-in's top edge, at canvas (800..940, 560).
  const Rgb before = Pixel(Shot(), 870, 562);
  engine().Queue({host::InputEvent::Kind::HintsOn});
  Frames(1);
  const Rgb during = Pixel(Shot(), 870, 562);
  EXPECT_FALSE(Near(before, during));
  EXPECT_TRUE(Near(during, {255, 217, 26}, 12)) << "outlined in the hint colour";
  // Just inside the 6-unit band: a dark keyline, so the outline reads on a light ground too.
  EXPECT_TRUE(Near(Pixel(Shot(), 870, 567), {41, 28, 18}, 12)) << "with a dark keyline inside the band";
  engine().Queue({host::InputEvent::Kind::HintsOff});
  Frames(1);
  EXPECT_TRUE(Near(Pixel(Shot(), 870, 562), before));
}

TEST_F(WindowTest, ClicksLandOnTheCanvasThroughTheLetterbox) {
  // 540 x 1200: the canvas at half size with 120-pixel bars above and below.
  SDL_SetWindowSize(backend_->window(), 540, 1200);
  Frames(1);
  host::SceneObject* choice = engine().Find("Choice");
  ASSERT_NE(choice, nullptr);
  Click(270, 60);  // in the bar above the canvas
  Frames(1);
  EXPECT_FALSE(choice->dropdown->open) << "a click in the bar taps nothing";
  Click(270, 120 + 1600 / 2);  // the dropdown's centre, canvas (540, 1600)
  Frames(1);
  EXPECT_TRUE(choice->dropdown->open);
  Click(270, 120 + 1600 / 2);  // closes the list again
  Frames(1);
  ASSERT_FALSE(choice->dropdown->open);

  // A finger: touch positions come as fractions of the window.
  SDL_Event e{};
  for (Uint32 type : {SDL_FINGERDOWN, SDL_FINGERUP}) {
    e.type = type;
    e.tfinger.fingerId = 7;
    e.tfinger.x = 0.5F;
    e.tfinger.y = (120.0F + 800.0F) / 1200.0F;
    SDL_PushEvent(&e);
  }
  Frames(1);
  EXPECT_TRUE(choice->dropdown->open) << "a tap with a finger lands where a click does";
}

TEST_F(WindowTest, ClosingTheWindowEndsTheLoop) {
  EXPECT_TRUE(backend_->PollInput(engine()));
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  SDL_PushEvent(&quit);
  EXPECT_FALSE(backend_->PollInput(engine()));
}

// Closing the window ends the game's loop, and what was written since the last frame's
// commit is in the store the next run opens.
TEST_F(WindowTest, ClosingTheWindowCommitsTheStore) {
  game_->store().SetInt("flag078", 1);  // between frames: no commit has taken it yet
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  SDL_PushEvent(&quit);
  game_->RunWindowLoop(*backend_);
  game_->Shutdown();
  auto reopened = host::SqliteStore::Open((dir_ / "store.db").string());
  ASSERT_NE(reopened.store, nullptr);
  EXPECT_EQ(reopened.store->GetInt("flag078"), 1);
}

TEST_F(WindowTest, CharactersNoFontHasShowAsABox) {
  ASSERT_FALSE(engine().LoadSceneText(
      "objects:\n  - name: Back\n    size: [1080, 1920]\n    image: {picture: \"standin:\", color: \"#ffffff\"}\n"
      "  - name: Smile\n    size: [400, 200]\n    text: {text: \"\U0001F600\", size: 120}\n",
      "glyph.yaml", "glyph"));
  Frames(1);
  EXPECT_GT(Ink(Shot(), {340, 860, 400, 200}), 200) << "the label is not left empty";
}

// What the window shows now, read back from the renderer.
std::vector<Uint32> WindowPixels(SDL_Window* window) {
  SDL_Renderer* r = SDL_GetRenderer(window);
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(r, &w, &h);
  std::vector<Uint32> px(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
  SDL_RenderReadPixels(r, nullptr, SDL_PIXELFORMAT_ARGB8888, px.data(), w * 4);
  return px;
}

// How many pixels of two readings of the same window differ.
long DifferingPixels(const std::vector<Uint32>& a, const std::vector<Uint32>& b) {
  EXPECT_EQ(a.size(), b.size());
  long differing = 0;
  for (std::size_t i = 0; i < std::min(a.size(), b.size()); ++i) differing += a[i] != b[i] ? 1 : 0;
  return differing;
}

TEST_F(WindowTest, FramesThatRedrawOnlyWhatChangedMatchWholeFrames) {
  host::SceneObject* door = engine().Find("DoorTinted");
  ASSERT_NE(door, nullptr);
  // The turned door swings and slides across its neighbours for a few frames.
  for (int i = 1; i <= 6; ++i) {
    door->SetRotation(15.0F + 7.0F * static_cast<float>(i));
    door->SetLocalPosition({270.0F - 40.0F * static_cast<float>(i), 640, 0});
    Frames(1);
  }
  const std::vector<Uint32> partial = WindowPixels(backend_->window());
  backend_->RequestRedraw();
  Frames(1);
  EXPECT_EQ(DifferingPixels(partial, WindowPixels(backend_->window())), 0);
}

TEST_F(WindowTest, BlackLeftAloneBetweenFramesMatchesAWindowDrawnAfresh) {
  // Without the background, the doors, the arrow and the labels stand on black, and the
  // window leaves black it drew before as it is.
  engine().Find("Background")->SetActive(false);
  Frames(1);
  host::SceneObject* door = engine().Find("DoorTinted");
  host::SceneObject* arrow = engine().Find("Arrow");
  ASSERT_NE(door, nullptr);
  ASSERT_NE(arrow, nullptr);
  for (int i = 1; i <= 3; ++i) {
    door->SetRotation(15.0F + 9.0F * static_cast<float>(i));
    door->SetLocalPosition({270.0F - 100.0F * static_cast<float>(i), 640, 0});
    Frames(1);
  }
  backend_->RequestRedraw();  // a whole frame between
  Frames(1);
  // Frames that redraw only round the arrow as it goes back and forth on the black.
  for (const float y : {330.0F, 450.0F, 330.0F, 450.0F, 560.0F}) {
    arrow->SetLocalPosition({400, y, 0});
    Frames(1);
  }
  const std::vector<Uint32> kept = WindowPixels(backend_->window());
  // A window event: what the window kept may be lost, and it is drawn from nothing.
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = SDL_WINDOWEVENT_EXPOSED;
  e.window.windowID = SDL_GetWindowID(backend_->window());
  SDL_PushEvent(&e);
  Frames(1);
  const std::vector<Uint32> afresh = WindowPixels(backend_->window());
  EXPECT_EQ(DifferingPixels(kept, afresh), 0);
  long black = 0;
  for (const Uint32 p : afresh) black += (p & 0xFFFFFF) == 0 ? 1 : 0;
  EXPECT_GT(black, static_cast<long>(afresh.size() / 4)) << "the scene stands on black";
}

TEST_F(WindowTest, UnreadablePictureIsMarkedAndLoggedOnce) {
  ASSERT_FALSE(engine().LoadSceneText("objects:\n  - name: Gone\n    size: [400, 400]\n    image: nowhere.svg\n",
                                      "missing.yaml", "missing"));
  Frames(3);
  long lines = 0;
  for (const auto& l : engine().log().lines()) lines += l.find("cannot read picture") != std::string::npos ? 1 : 0;
  EXPECT_EQ(lines, 1);
  EXPECT_TRUE(engine().log().Contains("nowhere.svg"));
  EXPECT_TRUE(Near(Pixel(Shot(), 540, 800), {217, 89, 89}, 12)) << "a marked field stands where the picture would be";
}

TEST_F(WindowTest, PicturesTooLargeToMakeAreRefusedWithOneLineEach) {
  // A PNG whose header says 20000 x 20000 (3 GB decoded) and a small one beside it.
  const std::string huge = (dir_ / "huge.png").string();
  const unsigned char header[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 0,    0,    0,    13,   'I',  'H',
                                  'D',  'R', 0,   0,   0x4e, 0x20, 0,    0,    0x4e, 0x20, 8,    6,    0,    0,
                                  0,    0,   0,   0,   0,    0,    'I',  'E',  'N',  'D',  0xae, 0x42, 0x60, 0x82};
  std::ofstream(huge, std::ios::binary).write(reinterpret_cast<const char*>(header), sizeof header);
  const std::string small = (dir_ / "small.png").string();
  SDL_Surface* red = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_FillRect(red, nullptr, SDL_MapRGB(red->format, 255, 0, 0));
  ASSERT_EQ(IMG_SavePNG(red, small.c_str()), 0);
  SDL_FreeSurface(red);
  const std::string pipe = (dir_ / "pipe.svg").string();  // a FIFO would block a reader forever
  ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
  // 118 bytes of BMP that say 16000 x 16000 (1 GB decoded), under a PNG's name.
  const std::string bmp = (dir_ / "bmp.png").string();
  {
    unsigned char b[118] = {'B', 'M', 118};
    const auto le32 = [&b](int at, std::uint32_t v) {
      for (int i = 0; i < 4; ++i) b[at + i] = static_cast<unsigned char>(v >> (8 * i));
    };
    le32(10, 54);  // the pixels' offset
    le32(14, 40);  // BITMAPINFOHEADER
    le32(18, 16000);
    le32(22, 16000);
    b[26] = 1;   // one plane
    b[28] = 32;  // bits a pixel
    std::ofstream(bmp, std::ios::binary).write(reinterpret_cast<const char*>(b), sizeof b);
  }

  const auto placed = [](const std::string& name, const std::string& pos_size, const std::string& picture) {
    return "  - {name: " + name + ", " + pos_size + ", image: \"" + picture + "\"}\n";
  };
  const std::string scene = "objects:\n" + placed("Vast", "size: [100000, 100000]", "door.svg") +
                            placed("Huge", "pos: [0, 600], size: [400, 400]", huge) +
                            placed("Small", "pos: [0, -600], size: [400, 400]", small) +
                            placed("Pipe", "pos: [300, -600], size: [100, 100]", pipe) +
                            placed("Bmp", "pos: [-300, -600], size: [100, 100]", bmp);
  ASSERT_FALSE(engine().LoadSceneText(scene, "large.yaml", "large"));
  Frames(3);
  std::map<std::string, int> refused;
  for (const auto& l : engine().log().lines())
    if (l.find("more than a picture may have") != std::string::npos)
      for (const char* name : {"door.svg", "huge.png", "small.png"})
        if (l.find(name) != std::string::npos) ++refused[name];
  EXPECT_EQ(refused["door.svg"], 1) << "an SVG drawn at 100000 x 100000 is not rasterised";
  EXPECT_EQ(refused["huge.png"], 1) << "a PNG of 20000 x 20000 is not decoded";
  EXPECT_EQ(refused["small.png"], 0);
  EXPECT_TRUE(engine().log().Contains(pipe + ": is not a regular file"));
  EXPECT_TRUE(engine().log().Contains(bmp + ": not a PNG")) << "another format is refused undecoded";
  EXPECT_TRUE(Near(Pixel(Shot(), 540, 1560), {255, 0, 0})) << "a picture of ordinary size still draws";
}

// Sounds are read like every other data file: a FIFO where a clip should be (music that
// streams, a one-shot) is refused with a line, and the window goes on.
TEST_F(WindowTest, ASoundFileThatWouldBlockIsRefusedWithALine) {
  const std::string music = (dir_ / "music.ogg").string();
  const std::string click = (dir_ / "click.ogg").string();
  ASSERT_EQ(mkfifo(music.c_str(), 0600), 0);
  ASSERT_EQ(mkfifo(click.c_str(), 0600), 0);
  // A sound opened straight from its path would wait on the FIFO for a writer; after a
  // generous deadline a writer comes and goes on each, so that the test ends and says so.
  std::mutex m;
  std::condition_variable cv;
  bool played = false, waited = false;
  std::thread release([&] {
    std::unique_lock lock(m);
    if (cv.wait_for(lock, std::chrono::seconds(60), [&] { return played; })) return;
    waited = true;
    while (!cv.wait_for(lock, std::chrono::milliseconds(100), [&] { return played; }))
      for (const std::string& fifo : {music, click})
        if (const int fd = open(fifo.c_str(), O_WRONLY | O_NONBLOCK); fd >= 0) close(fd);
  });
  backend_->audio().Play(1, music, 1.0F, /*loop=*/true);
  backend_->audio().Play(2, click, 1.0F, /*loop=*/false);
  backend_->audio().PlayOneShot(click, 1.0F);
  {
    std::lock_guard lock(m);
    played = true;
  }
  cv.notify_one();
  release.join();
  EXPECT_FALSE(waited) << "a sound waited on a FIFO";
  Frames(1);
  EXPECT_TRUE(engine().log().Contains(music + ": is not a regular file"));
  EXPECT_TRUE(engine().log().Contains(click + ": is not a regular file"));
}

void PushKey(SDL_Keycode key, bool down) {
  SDL_Event e{};
  e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  e.key.keysym.sym = key;
  SDL_PushEvent(&e);
}

TEST_F(WindowTest, KeysAndTheWheelReachTheEngine) {
  PushKey(SDLK_ESCAPE, true);
  Frames(1);
  EXPECT_TRUE(engine().back_pressed()) << "Escape is the back key";
  Frames(1);
  EXPECT_FALSE(engine().back_pressed()) << "for the frame it went down in";
  PushKey(SDLK_AC_BACK, true);
  Frames(1);
  EXPECT_TRUE(engine().back_pressed()) << "the Android back key";

  PushKey(SDLK_h, true);
  Frames(1);
  EXPECT_TRUE(engine().hints_shown()) << "holding H shows what can be tapped";
  PushKey(SDLK_h, false);
  Frames(1);
  EXPECT_FALSE(engine().hints_shown()) << "until it is let go";

  host::SceneObject* choice = engine().Find("Choice");
  ASSERT_NE(choice, nullptr);
  engine().Tap(540, 1600);
  Frames(1);
  ASSERT_TRUE(choice->dropdown->open);
  {  // the chosen row carries a dark bar at its start, which no other row has
    const auto rows = engine().OpenListRows();
    ASSERT_GE(rows.size(), 2U);
    SDL_Surface* list = Shot();
    for (const auto& row : rows) {
      const Rgb start = Pixel(list, static_cast<int>(row.rect.x) + 4, static_cast<int>(row.rect.y + row.rect.h / 2));
      EXPECT_EQ(Near(start, {41, 28, 18}, 12), row.index == choice->dropdown->value) << "row " << row.index;
    }
  }
  const float before = choice->dropdown->scroll;
  SDL_Event wheel{};
  wheel.type = SDL_MOUSEWHEEL;
  wheel.wheel.y = -1;  // towards the player: down the list
  wheel.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
  SDL_PushEvent(&wheel);
  Frames(1);
  EXPECT_EQ(choice->dropdown->scroll, before + 1);
}

TEST_F(WindowTest, FullScreenSwitchesTheWindow) {
  engine().system().SetFullscreen(true);
  EXPECT_TRUE(SDL_GetWindowFlags(backend_->window()) & SDL_WINDOW_FULLSCREEN_DESKTOP);
  engine().system().SetFullscreen(false);
  EXPECT_FALSE(SDL_GetWindowFlags(backend_->window()) & SDL_WINDOW_FULLSCREEN_DESKTOP);
}

// Opens `url` through a stand-in xdg-open whose shell script `body` writes what it finds to
// `out`; returns what it wrote once it has.
std::string OpenWithStandInBrowser(const std::filesystem::path& dir, host::Engine& engine, const std::string& url,
                                   const std::string& body) {
  const auto bin = dir / "bin";
  const auto out = dir / "browser.txt";
  std::filesystem::create_directories(bin);
  std::filesystem::remove(out);
  std::ofstream(bin / "xdg-open") << "#!/bin/sh\n"
                                  << body << " > '" << out.string() << ".part' && mv '" << out.string() << ".part' '"
                                  << out.string() << "'\n";
  std::filesystem::permissions(bin / "xdg-open", std::filesystem::perms::owner_all);
  const std::string path = std::getenv("PATH") ? std::getenv("PATH") : "";
  setenv("PATH", (bin.string() + ":" + path).c_str(), 1);
  engine.system().OpenUrl(url);
  setenv("PATH", path.c_str(), 1);
  EXPECT_TRUE(tobira::testing::WaitUntil([&] { return std::filesystem::exists(out); }))
      << "the stand-in browser never wrote " << out;
  std::ifstream in(out);
  std::stringstream got;
  got << in.rdbuf();
  return got.str();
}

TEST_F(WindowTest, TheBrowserGetsTheAddressAsOneArgumentWithNoShell) {
  const std::string url = "https://example.com/?q=1;touch${IFS}" + (dir_ / "pwned").string() + "&x=$(id)|true";
  EXPECT_EQ(OpenWithStandInBrowser(dir_, engine(), url, "printf '%s\\n' \"$@\""), url + "\n");
  EXPECT_FALSE(std::filesystem::exists(dir_ / "pwned")) << "nothing in the address ran as a command";
}

// Taps on a link while the browser is starting start no other: one xdg-open at a time.
TEST_F(WindowTest, ManyTapsOnALinkStartTheBrowserOnce) {
  const auto bin = dir_ / "bin";
  const auto started = dir_ / "started.txt";
  const auto go = dir_ / "go";
  std::filesystem::create_directories(bin);
  // The stand-in says it started, then works until the test lets it end.
  std::ofstream(bin / "xdg-open") << "#!/bin/sh\necho \"$1\" >> '" << started.string() << "'\n"
                                  << "while [ ! -e '" << go.string() << "' ]; do sleep 0.01; done\n";
  std::filesystem::permissions(bin / "xdg-open", std::filesystem::perms::owner_all);
  const std::string path = std::getenv("PATH") ? std::getenv("PATH") : "";
  setenv("PATH", (bin.string() + ":" + path).c_str(), 1);
  auto* desktop = dynamic_cast<DesktopSystem*>(&engine().system());
  ASSERT_NE(desktop, nullptr);
  const auto lines = [&] {
    std::ifstream in(started);
    int n = 0;
    for (std::string l; std::getline(in, l);) ++n;
    return n;
  };
  // Until the stand-in has ended, for a generous while.
  const auto ended = [&] {
    for (const Uint64 until = SDL_GetTicks64() + 60000; SDL_GetTicks64() < until; SDL_Delay(5))
      if (!desktop->browser_starting()) return true;
    return false;
  };
  for (int tap = 0; tap < 300; ++tap) engine().system().OpenUrl("https://example.com/" + std::to_string(tap));
  EXPECT_TRUE(desktop->browser_starting());
  std::ofstream(go) << "";
  EXPECT_TRUE(ended()) << "the stand-in browser never ended";
  EXPECT_EQ(lines(), 1) << "one browser start for 300 taps";
  std::filesystem::remove(go);
  engine().system().OpenUrl("https://example.com/later");  // once it has ended, a tap starts the next
  std::ofstream(go) << "";
  EXPECT_TRUE(ended()) << "the second stand-in browser never ended";
  setenv("PATH", path.c_str(), 1);
  EXPECT_EQ(lines(), 2);
}

// The game ignores SIGPIPE for itself (a closed pipe ends the runner cleanly); the browser it
// starts gets the default back, as any program started from a shell has.
TEST_F(WindowTest, TheBrowserStartsWithTheDefaultSignalDispositions) {
  struct sigaction ignore {
  }, old{};
  ignore.sa_handler = SIG_IGN;
  sigaction(SIGPIPE, &ignore, &old);
  const std::string line =
      OpenWithStandInBrowser(dir_, engine(), "https://example.com/", "grep SigIgn /proc/$$/status");
  sigaction(SIGPIPE, &old, nullptr);
  ASSERT_NE(line.find(':'), std::string::npos) << line;
  const unsigned long mask = std::stoul(line.substr(line.find(':') + 1), nullptr, 16);
  EXPECT_EQ(mask & (1UL << (SIGPIPE - 1)), 0UL) << line;
}

TEST_F(WindowTest, TheBrowserComposesKeysAsUsual) {
  // The window skips the compose table only while SDL starts: nothing after inherits that.
  const char* compose = std::getenv("XCOMPOSEFILE");
  EXPECT_TRUE(compose == nullptr || std::string(compose) != "/dev/null");
  const std::string line =
      OpenWithStandInBrowser(dir_, engine(), "https://example.com/", "echo compose=${XCOMPOSEFILE-unset}");
  EXPECT_NE(line.find("compose="), std::string::npos) << line;
  EXPECT_EQ(line.find("compose=/dev/null"), std::string::npos) << line;
}

TEST_F(WindowTest, MinimisingPausesAndRestoringResumes) {
  const std::string tone = (dir_ / "tone.wav").string();
  WriteTone(tone);
  backend_->audio().Play(1, tone, 0.5F, true);  // the music, streamed
  backend_->audio().Play(2, tone, 0.5F, true);  // the water loop, on a channel
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.windowID = SDL_GetWindowID(backend_->window());
  e.window.event = SDL_WINDOWEVENT_MINIMIZED;
  SDL_PushEvent(&e);
  Frames(1);
  EXPECT_EQ(Mix_PausedMusic(), 1) << "the music holds while the game is in the background";
  EXPECT_EQ(Mix_Paused(-1), 1) << "and so does the water";
  e.window.event = SDL_WINDOWEVENT_RESTORED;
  SDL_PushEvent(&e);
  Frames(1);
  EXPECT_EQ(Mix_PausedMusic(), 0);
  EXPECT_EQ(Mix_Paused(-1), 0);
}

// A second of a quiet tone as a 16-bit mono WAV.
void WriteTone(const std::string& path) {
  const int rate = 22050, samples = rate;
  std::ofstream f(path, std::ios::binary);
  auto u32 = [&](std::uint32_t v) { f.write(reinterpret_cast<const char*>(&v), 4); };
  auto u16 = [&](std::uint16_t v) { f.write(reinterpret_cast<const char*>(&v), 2); };
  f << "RIFF";
  u32(36 + samples * 2);
  f << "WAVEfmt ";
  u32(16), u16(1), u16(1), u32(rate), u32(rate * 2), u16(2), u16(16);
  f << "data";
  u32(samples * 2);
  for (int i = 0; i < samples; ++i) u16(static_cast<std::uint16_t>((i / 50) % 2 ? 2000 : -2000));
}

TEST_F(WindowTest, SourcesPlayBesideOverlappingOneShots) {
  const std::string tone = (dir_ / "tone.wav").string();
  WriteTone(tone);
  host::AudioDevice& audio = backend_->audio();
  const auto playing = [] { return Mix_Playing(-1) + Mix_PlayingMusic(); };
  audio.Play(1, tone, 0.5F, true);  // room music: streamed from its file
  EXPECT_EQ(Mix_PlayingMusic(), 1) << "the first looping source streams";
  audio.Play(2, tone, 0.5F, true);  // the water loop, on a channel of its own
  audio.PlayOneShot(tone, 1);
  audio.PlayOneShot(tone, 1);
  EXPECT_EQ(playing(), 4) << "two sources and two one-shots at once";
  audio.Play(1, tone, 0.5F, true);
  EXPECT_EQ(playing(), 4) << "playing a source again restarts it";
  audio.Stop(1);
  EXPECT_EQ(playing(), 3);
  EXPECT_EQ(Mix_PlayingMusic(), 0);
  audio.Stop(2);
  audio.Play(3, tone, 0.5F, true);
  EXPECT_EQ(Mix_PlayingMusic(), 1) << "the stream, free again, goes to the next looping source";
  audio.Play(4, (dir_ / "no_such.ogg").string(), 0.5F, true);
  EXPECT_EQ(playing(), 3) << "an unreadable clip plays nothing and stops nothing";
}

}  // namespace
}  // namespace platform
