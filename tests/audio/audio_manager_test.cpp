/*
 * Checks how sound numbers become clips from the AudioManager's table, and what is logged when a
 * number has no clip. The fixture loads a scene, keeps the table that load filled, then swaps in
 * made-up names so the expected clips don't depend on the content folder. Tests trigger numbers by
 * tap, operation or direct call, then compare the numbers taken with the one-shots the backend
 * recorded. The last test builds its own engine over a folder without a manifest.
 */
#include <gtest/gtest.h>

#include "app/game_registry.h"
#include "audio/audio_manager.h"
#include "host/sound_manifest.h"
#include "tests/support/game_fixture.h"

namespace tobira::testing {
namespace {

constexpr const char* kScene = R"(
objects:
  - name: Managers
    components: [FlagManager, GdManager, FadeManager, AudioManager]
  - name: Door
    size: [200, 200]
    image: "standin:door"
    button: [Se_go.Sego, Se_go2.Sego2]
    components: [{Se_go: {noSE: 10}}, {Se_go2: {noSE: 2}}]
)";

class SoundEffects : public GameFixture {
 protected:
  void SetUp() override {
    Load(kScene);
    // Copied before the next statement overwrites the table; the manifest test needs the loaded
    // names.
    from_manifest = AudioManager::Instance()->clip;
    // Eleven names make 0 to 10 the valid numbers: the door's 10 is k.wav, the last, and its 2 is
    // c.wav.
    AudioManager::Instance()->clip = {"a.wav", "b.wav", "c.wav", "d.wav", "e.wav", "f.wav",
                                      "g.wav", "h.wav", "i.wav", "j.wav", "k.wav"};
  }
  std::vector<std::string> from_manifest;  // the table as the scene load filled it
  AudioManager& Audio() { return *AudioManager::Instance(); }
  std::vector<std::string> Clips() {
    std::vector<std::string> out;
    for (const auto& s : backend.recording().one_shots) out.push_back(s.clip);
    return out;
  }
};

TEST_F(SoundEffects, AControlPlaysTheNumbersSetOnItsObjectInOrder) {
  TapObject("Door");
  EXPECT_EQ(TakeSounds(), (std::vector<int>{10, 2}));
  EXPECT_EQ(Clips(), (std::vector<std::string>{"k.wav", "c.wav"}));  // two one-shots, both heard
}

TEST_F(SoundEffects, ANumberOutsideTheTableIsLoggedAndSilent) {
  // 11 is the first number past the end, -1 lies just below the start.
  for (int n : {11, -1, 300}) {
    PlaySE(n);
    EXPECT_TRUE(Logged("AudioManager.PlaySE: sound " + std::to_string(n) + " is outside the sound table of 11 clips"));
  }
  EXPECT_TRUE(TakeSounds().empty());
  EXPECT_TRUE(Clips().empty());
}

TEST_F(SoundEffects, EffectsSwitchedOffAreSilentWithoutAnError) {
  Audio().se = false;
  PlaySE(3);
  // 99 is outside the table, yet the log must stay empty: switched-off effects skip the range
  // complaint too.
  PlaySE(99);
  EXPECT_TRUE(TakeSounds().empty());
  EXPECT_TRUE(engine->log().lines().empty());
}

TEST_F(SoundEffects, ALaterSceneCopyRemovesOnlyItself) {
  AudioManager* first = AudioManager::Instance();
  Load(R"(
objects:
  - name: Speaker
    components: [AudioManager, {Se_go: {noSE: 4}}]
)");
  Frames(1);
  EXPECT_EQ(AudioManager::Instance(), first);
  ASSERT_NE(engine->Find("Speaker"), nullptr);
  EXPECT_EQ(engine->Find("Speaker")->GetComponent<AudioManager>(), nullptr);
  Call("Se_go.Sego");  // the object's other component still works, through the first player
  EXPECT_EQ(TakeSounds(), (std::vector<int>{4}));
  EXPECT_TRUE(engine->Find("Managers")->kept());
}

TEST_F(SoundEffects, TheTableComesFromTheSoundManifest) {
  std::vector<std::string> files;
  for (const auto& e : host::SoundManifest::Of(engine->content_dir()).effects()) files.push_back(e.file);
  EXPECT_EQ(from_manifest, files);
}

TEST(SoundTable, AContentFolderWithoutAManifestSaysSoAndStaysSilent) {
  const std::string content = ::testing::TempDir() + "/content_without_sounds";
  // The engine is given pointers to the backend's parts and the store, so both are declared first
  // and outlive it.
  platform::HeadlessBackend backend;
  host::MemoryStore store;
  host::Engine engine(tobira::GameRegistry(), {&backend.audio(), &store, &backend.system()}, content);
  engine.log().set_echo(false);
  ASSERT_FALSE(
      engine.LoadSceneText("objects:\n  - {name: M, components: [FlagManager, AudioManager]}\n", "t.yaml", "t"));
  EXPECT_TRUE(engine.log().Contains("AudioManager: no sound table (" + content +
                                    "/sounds/manifest.yaml: missing or unreadable)"));
  // With an empty table even a small number is out of range.
  PlaySE(1);
  EXPECT_TRUE(engine.log().Contains("AudioManager.PlaySE: sound 1 is outside the sound table of 0 clips"));
  EXPECT_TRUE(engine.outputs().sounds.empty());
}

}  // namespace
}  // namespace tobira::testing
