/*
 * Checks the background music from scene start to slider, window and waterfall. BgmManager reads
 * flag 149 when its scene starts (set means music off) and writes it back on play and stop, while
 * the volume passes between the slider and the audio source. The tests drive it by named
 * operations or taps, run frames, and then read the backend's recording of each source. SEmizu
 * plays its own source and must leave the flag alone.
 */
#include "audio/bgm_manager.h"

#include <gtest/gtest.h>

#include "state/flag_manager.h"
#include "tests/support/game_fixture.h"

namespace tobira::testing {
namespace {

// A scene with music: its source, the music window with the slider, and a waterfall.
std::string MusicScene() {
  // The source's volume of 0.6 differs from the slider's initial 1 on purpose: a slider showing
  // 0.6 after the start can only have taken it from the source.
  return std::string("objects:") + kManagers + R"(
  - name: Music
    audio: {clip: "music:room", volume: 0.6, loop: true}
  - name: Waterfall
    audio: {clip: "music:water", volume: 0.5, loop: true}
    components: [{SEmizu: {Taki_BGM: Waterfall}}]
  - name: BgmWindow
    pos: [-4500, 0]
    size: [900, 760]
    children:
      - name: Volume
        size: [700, 80]
        slider: {min: 0, max: 1, value: 1, on_change: [BgmManager.click_slider]}
    components:
      - BgmManager: {BgmWindow: BgmWindow, AudioSource_BGM: Music, slider3: Volume}
)";
}

class Music : public GameFixture {
 protected:
  // The scene is loaded in two stages because the flag must be in place before BgmManager starts.
  // The first load brings in FlagManager so the flag can be set, and the second adds the music.
  // Sounds made on the way are thrown away, so tests count their own.
  void Start(bool music_off) {
    Load(std::string("objects:") + kManagers);
    FlagManager::Instance()->flags[149] = music_off;
    Load(MusicScene());
    Frames(1);
    TakeSounds();
  }
  // The recording indexes sources by the id of the object's audio component, so this tells what
  // the backend was asked to play, not what the component claims.
  const platform::RecordingAudio::Source& Heard(const std::string& name) {
    return backend.recording().sources[Obj(name).audio->id];
  }
  bool MusicOff() { return FlagManager::Instance()->flags[149]; }
};

TEST_F(Music, SceneStartFollowsFlag149AndTheSliderShowsTheSourceVolume) {
  for (bool off : {false, true}) {
    SCOPED_TRACE(off ? "music off" : "music on");
    Start(off);
    EXPECT_EQ(Heard("Music").playing, !off);
    EXPECT_EQ(MusicOff(), off);
    EXPECT_FLOAT_EQ(Obj("Volume").slider->value, 0.6F);
    EXPECT_FALSE(Heard("Waterfall").playing) << "the waterfall waits for its control";
  }
}

// Each operation is called twice in a row. A second stop changes nothing, but a second play starts
// the clip again, which is why two plays add 2 to `starts`.
TEST_F(Music, PlayAndStopWriteFlag149WithoutLookingAtTheState) {
  Start(false);
  struct Step {
    const char* op;
    bool playing, off;
  } steps[] = {{"BgmManager.BgmStop", false, true},
               {"BgmManager.BgmStop", false, true},
               {"BgmManager.BgmPlay", true, false},
               {"BgmManager.BgmPlay", true, false}};  // a restart
  const int starts_before = Heard("Music").starts;
  for (const auto& s : steps) {
    Call(s.op);
    EXPECT_EQ(Heard("Music").playing, s.playing) << s.op;
    EXPECT_EQ(MusicOff(), s.off) << s.op;
  }
  EXPECT_EQ(Heard("Music").starts, starts_before + 2);
  EXPECT_TRUE(TakeSounds().empty());
}

TEST_F(Music, TheSliderSetsTheVolume) {
  Start(false);
  // Setting the value from code stands in for the drag; the operation named in the slider's
  // on_change is then called by hand to pass it on.
  Obj("Volume").slider->value = 0.25F;
  Call("BgmManager.click_slider");
  EXPECT_FLOAT_EQ(Heard("Music").volume, 0.25F);
  BgmManager::Instance()->SetVolume(0.9F);
  EXPECT_FLOAT_EQ(Heard("Music").volume, 0.9F);
  // The window rests 4500 to the left, off the canvas, where a tap could not hit the slider. A
  // duration of 0 puts it in place at once.
  engine->MoveTo(Obj("BgmWindow"), {0, 0, 0}, 0);   // the window open
  const host::Rect r = Obj("Volume").ScreenRect();  // a tap at three quarters of the bar
  engine->Tap(r.x + r.w * 0.75F, r.y + r.h / 2);
  Frames(1);
  EXPECT_NEAR(Heard("Music").volume, 0.75F, 0.01F);
}

// The slide takes 0.8 s and a frame 0.25 s, so it is still under way after three frames (0.75 s)
// and finished after the fourth (1.0 s).
TEST_F(Music, TheWindowSlidesInAndOutWithTheClick) {
  Start(false);
  Call("BgmManager.OpenBgmWindow");
  Call("BgmManager.OpenBgmWindow");  // twice: the click twice, the window open
  EXPECT_EQ(TakeSounds(), (std::vector<int>{8, 8}));
  Frames(3);
  EXPECT_NE(Obj("BgmWindow").local_position(), (host::Vec3{0, 0, 0})) << "0.8 s: not there at 0.75 s";
  Frames(1);
  EXPECT_EQ(Obj("BgmWindow").local_position(), (host::Vec3{0, 0, 0}));
  Call("BgmManager.CloseBgmWindow");
  EXPECT_EQ(TakeSounds(), std::vector<int>{8});
  Frames(4);
  EXPECT_EQ(Obj("BgmWindow").local_position(), (host::Vec3{-4500, 0, 0}));
}

TEST_F(Music, TheWaterfallStartsAndStopsOnItsOwn) {
  // Starting with the music off makes a mix-up visible: if the waterfall used the music's source
  // or flag, Music would play or flag 149 would be cleared.
  Start(true);
  Call("SEmizu.BgmPlay");
  EXPECT_TRUE(Heard("Waterfall").playing);
  EXPECT_FALSE(Heard("Music").playing);
  EXPECT_TRUE(MusicOff()) << "flag 149 is the music's, not the waterfall's";
  Call("SEmizu.BgmStop");
  EXPECT_FALSE(Heard("Waterfall").playing);
}

// A scene that leaves the music's references empty is a content fault: it is logged and
// the music steps do nothing, without a crash.
TEST_F(Music, EmptyReferencesAreLoggedNotFollowed) {
  Load(std::string("objects:") + kManagers +
       "  - {name: W, components: [{BgmManager: {BgmWindow: null, AudioSource_BGM: null, slider3: null}}]}\n");
  Frames(1);
  Call("BgmManager.click_slider");
  Call("BgmManager.OpenBgmWindow");
  EXPECT_TRUE(Logged("a rule used an object reference that is empty or destroyed"));
}

}  // namespace
}  // namespace tobira::testing
