// The game's sound files: the manifest that fills the sound player's clip
// table and names each scene's music, and the clips themselves. Every clip is
// decoded through SDL_mixer, as the game plays it, and checked for length,
// clipping, loudness and, for the loops, a seamless loop point.
#define SDL_MAIN_HANDLED
#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>
#include <yaml-cpp/yaml.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <memory>
#include <numbers>
#include <ostream>
#include <set>
#include <string>
#include <vector>

namespace {

constexpr int kRate = 44100;
constexpr int kChannels = 2;
constexpr int kEffectCount = 30;
constexpr double kFullScale = 32768.0;

const std::string& SoundsDir() {
  static const std::string dir = std::string(TOBIRA_CONTENT_DIR) + "/sounds/";
  return dir;
}

double Db(double ratio) { return 20.0 * std::log10(ratio); }

// ---------------------------------------------------------------------------
// The manifest

struct Clip {
  std::string name;  // "effect 3" or "music title"
  std::string file;
  std::string description;
  bool effect = false;
  int number = -1;    // effects only
  std::string key;    // music only
  bool loop = false;  // music only
};

struct Manifest {
  bool loaded = false;
  std::string error;
  YAML::Node root;
  std::vector<Clip> clips;  // the effects in manifest order, then the music
};

const Manifest& TheManifest() {
  static const Manifest m = [] {
    Manifest r;
    try {
      r.root = YAML::LoadFile(SoundsDir() + "manifest.yaml");
      for (const auto& e : r.root["effects"]) {
        Clip c;
        c.effect = true;
        c.number = e["number"].as<int>();
        c.file = e["file"].as<std::string>();
        c.description = e["description"].as<std::string>("");
        c.name = "effect " + std::to_string(c.number);
        r.clips.push_back(c);
      }
      for (const auto& kv : r.root["music"]) {
        Clip c;
        c.key = kv.first.as<std::string>();
        c.file = kv.second["file"].as<std::string>();
        c.loop = kv.second["loop"].as<bool>();
        c.description = kv.second["description"].as<std::string>("");
        c.name = "music " + c.key;
        r.clips.push_back(c);
      }
      r.loaded = true;
    } catch (const std::exception& ex) {
      r.error = ex.what();
    }
    return r;
  }();
  return m;
}

void PrintTo(const Clip& c, std::ostream* os) { *os << c.name << " (" << c.file << ")"; }

std::vector<Clip> ClipsWhere(bool (*keep)(const Clip&)) {
  std::vector<Clip> out;
  for (const auto& c : TheManifest().clips)
    if (keep(c)) out.push_back(c);
  return out;
}

std::string ClipTestName(const ::testing::TestParamInfo<Clip>& info) {
  std::string n = std::filesystem::path(info.param.file).stem().string();
  for (char& ch : n)
    if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
  return n;
}

// ---------------------------------------------------------------------------
// The mixer and decoding

class MixerEnvironment : public ::testing::Environment {
 public:
  void SetUp() override {
    SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
    ASSERT_EQ(SDL_Init(SDL_INIT_AUDIO), 0) << SDL_GetError();
    ASSERT_NE(Mix_Init(MIX_INIT_OGG) & MIX_INIT_OGG, 0) << Mix_GetError();
    ASSERT_EQ(Mix_OpenAudio(kRate, AUDIO_S16SYS, kChannels, 1024), 0) << Mix_GetError();
    int rate = 0, channels = 0;
    Uint16 format = 0;
    ASSERT_NE(Mix_QuerySpec(&rate, &format, &channels), 0);
    ASSERT_EQ(rate, kRate);
    ASSERT_EQ(format, AUDIO_S16SYS);
    ASSERT_EQ(channels, kChannels);
  }
  void TearDown() override {
    Mix_CloseAudio();
    Mix_Quit();
    SDL_Quit();
  }
};

[[maybe_unused]] const auto* const kMixer = ::testing::AddGlobalTestEnvironment(new MixerEnvironment);

// Interleaved samples, scaled to -1..1.
struct Audio {
  std::vector<double> s;
  int channels = kChannels;
  size_t Frames() const { return s.size() / channels; }
  double Seconds() const { return static_cast<double>(Frames()) / kRate; }
  double At(size_t frame, int ch) const { return s[frame * channels + ch]; }
};

struct Decoded {
  bool ok = false;
  std::string error;
  Audio audio;
  int16_t min = 0, max = 0;  // extremes of the raw samples
};

// Decodes a file as a chunk in the opened format (44.1 kHz, 16-bit, stereo).
const Decoded& Decode(const std::string& file) {
  static std::map<std::string, std::unique_ptr<Decoded>> cache;
  auto& slot = cache[file];
  if (slot) return *slot;
  slot = std::make_unique<Decoded>();
  Mix_Chunk* chunk = Mix_LoadWAV((SoundsDir() + file).c_str());
  if (!chunk) {
    slot->error = Mix_GetError();
    return *slot;
  }
  const size_t n = chunk->alen / sizeof(int16_t);
  std::vector<int16_t> raw(n);
  std::memcpy(raw.data(), chunk->abuf, n * sizeof(int16_t));
  Mix_FreeChunk(chunk);
  slot->audio.s.reserve(n);
  for (int16_t v : raw) {
    slot->min = std::min(slot->min, v);
    slot->max = std::max(slot->max, v);
    slot->audio.s.push_back(v / kFullScale);
  }
  slot->ok = n > 0;
  if (!slot->ok) slot->error = "no samples";
  return *slot;
}

// ---------------------------------------------------------------------------
// Measures

double PeakDb(const Audio& a) {
  double pk = 0;
  for (double v : a.s) pk = std::max(pk, std::abs(v));
  return Db(pk);
}

// The level of the sounding part of a clip, as the sound script sets it: the
// RMS over 20 ms blocks within 40 dB of the loudest block, leaving out blocks
// more than 10 dB below the mean of those.
double GatedLevelDb(const Audio& a) {
  const size_t block = kRate / 50;
  std::vector<double> power;
  for (size_t f0 = 0; f0 + block <= a.Frames(); f0 += block) {
    double sum = 0;
    for (size_t f = f0; f < f0 + block; ++f)
      for (int c = 0; c < a.channels; ++c) sum += a.At(f, c) * a.At(f, c);
    power.push_back(sum / static_cast<double>(block * static_cast<size_t>(a.channels)));
  }
  const double top = power.empty() ? 0 : *std::max_element(power.begin(), power.end());
  if (top <= 0) return -200;
  auto mean_above = [&](double gate) {
    double sum = 0;
    int n = 0;
    for (double p : power)
      if (p > gate) sum += p, ++n;
    return n ? sum / n : 0.0;
  };
  const double first = mean_above(top / 1e4);
  const double gated = mean_above(std::max(top / 1e4, first / 10));
  return 10 * std::log10(gated);
}

double Percentile(std::vector<double> v, double q) {
  if (v.empty()) return 0;
  const size_t k = std::min(v.size() - 1, static_cast<size_t>(q * static_cast<double>(v.size() - 1)));
  std::nth_element(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(k), v.end());
  return v[k];
}

double WindowRms(const Audio& a, size_t f0, size_t frames, int ch) {
  double sum = 0;
  for (size_t f = f0; f < f0 + frames; ++f) sum += a.At(f, ch) * a.At(f, ch);
  return std::sqrt(sum / static_cast<double>(frames));
}

// How the loop point of a clip compares with the rest of it, per channel: the
// jump from the last sample to the first, and the bend there (how far the
// first sample lies off the line through the last two, and likewise the other
// way), may be at most twice the steps and bends between neighbouring samples
// that only 0.1 % of the clip exceeds; and the
// change of level from the last 50 ms to the first 50 ms no bigger than the
// biggest change between neighbouring 50 ms windows inside the clip (or
// 1.5 dB): the loop point may fall on a beat, but it may not be the most
// abrupt moment of the piece.
struct Seam {
  bool smooth = true;
  bool level_matches = true;
  std::string detail;
};

Seam CheckSeam(const Audio& a) {
  Seam r;
  const size_t n = a.Frames();
  const size_t win = kRate / 20;
  for (int c = 0; c < a.channels; ++c) {
    auto x = [&](size_t f) { return a.At(f % n, c); };  // the clip played round and round
    std::vector<double> steps, bends;
    steps.reserve(n);
    bends.reserve(n);
    for (size_t f = 1; f + 1 < n; ++f) {
      steps.push_back(std::abs(x(f + 1) - x(f)));
      bends.push_back(std::abs(x(f + 1) - 2 * x(f) + x(f - 1)));
    }
    const double jump = std::abs(x(n) - x(n - 1));
    const double bend = std::max(std::abs(x(n) - 2 * x(n - 1) + x(n - 2)), std::abs(x(n + 1) - 2 * x(n) + x(n - 1)));
    const double limit = 2 * Percentile(steps, 0.999);
    const double bend_limit = 2 * Percentile(bends, 0.999);

    std::vector<double> changes;
    for (size_t f = 0; f + 2 * win <= n; f += win) {
      const double l1 = WindowRms(a, f, win, c), l2 = WindowRms(a, f + win, win, c);
      changes.push_back(std::abs(Db((l2 + 1e-9) / (l1 + 1e-9))));
    }
    const double seam_change = std::abs(Db((WindowRms(a, 0, win, c) + 1e-9) / (WindowRms(a, n - win, win, c) + 1e-9)));
    const double change_limit = std::max(1.5, Percentile(changes, 1.0));

    if (jump > limit || bend > bend_limit) r.smooth = false;
    if (seam_change > change_limit) r.level_matches = false;
    r.detail += "channel " + std::to_string(c) + ": jump " + std::to_string(jump) + " (allowed " +
                std::to_string(limit) + "), bend " + std::to_string(bend) + " (allowed " + std::to_string(bend_limit) +
                "), level change " + std::to_string(seam_change) + " dB (allowed " + std::to_string(change_limit) +
                " dB); ";
  }
  return r;
}

// ---------------------------------------------------------------------------
// The manifest

TEST(SoundManifest, ListsEverySoundNumberInOrderWithAFileAndADescription) {
  const Manifest& m = TheManifest();
  ASSERT_TRUE(m.loaded) << m.error;
  const YAML::Node effects = m.root["effects"];
  ASSERT_TRUE(effects.IsSequence());
  ASSERT_EQ(effects.size(), static_cast<size_t>(kEffectCount));
  std::set<std::string> files;
  for (int i = 0; i < kEffectCount; ++i) {
    const Clip& c = m.clips[i];
    EXPECT_EQ(c.number, i) << "row " << i;
    EXPECT_FALSE(c.file.empty()) << c.name;
    EXPECT_FALSE(c.description.empty()) << c.name;
    EXPECT_TRUE(files.insert(c.file).second) << c.name << " shares its file " << c.file;
  }
}

TEST(SoundManifest, NamesTheMusicOfEveryScene) {
  const Manifest& m = TheManifest();
  ASSERT_TRUE(m.loaded) << m.error;
  const std::map<std::string, bool> expected = {
      {"title", true}, {"room", true}, {"ending1", false}, {"ending2", false}, {"water", true}};
  std::map<std::string, bool> found;
  for (const Clip& c : m.clips)
    if (!c.effect) {
      found[c.key] = c.loop;
      EXPECT_FALSE(c.description.empty()) << c.name;
    }
  EXPECT_EQ(found, expected) << "music keys and their loop flags";
}

TEST(SoundManifest, EveryFileItNamesExistsAndEveryClipInTheFolderIsNamed) {
  const Manifest& m = TheManifest();
  ASSERT_TRUE(m.loaded) << m.error;
  std::set<std::string> named;
  for (const Clip& c : m.clips) {
    named.insert(c.file);
    EXPECT_TRUE(std::filesystem::is_regular_file(SoundsDir() + c.file)) << c.name << ": " << c.file;
  }
  for (const auto& entry : std::filesystem::directory_iterator(SoundsDir())) {
    if (entry.path().extension() != ".ogg") continue;
    EXPECT_TRUE(named.count(entry.path().filename().string()))
        << entry.path().filename() << " is in content/sounds but not in the manifest";
  }
}

// ---------------------------------------------------------------------------
// Every clip

struct Bounds {
  double min_s, max_s;
};

// How long each kind of clip may be.
Bounds BoundsFor(const Clip& c) {
  if (c.effect) {
    if (c.number == 3 || c.number == 8) return {0.01, 0.15};  // heard hundreds of times
    if (c.number == 17 || c.number == 28) return {1.0, 4.0};  // the endings' stings
    return {0.05, 2.5};
  }
  if (c.loop) return {30.0, 90.0};
  return {10.0, 60.0};  // an ending's piece
}

class EveryClip : public ::testing::TestWithParam<Clip> {};

TEST_P(EveryClip, LoadsWithSdlMixer) {
  const Clip& c = GetParam();
  const Decoded& d = Decode(c.file);
  ASSERT_TRUE(d.ok) << c.name << " (" << c.file << "): " << d.error;
  if (!c.effect) {
    Mix_Music* music = Mix_LoadMUS((SoundsDir() + c.file).c_str());
    ASSERT_NE(music, nullptr) << c.name << ": " << Mix_GetError();
    EXPECT_EQ(Mix_GetMusicType(music), MUS_OGG);
    EXPECT_NEAR(Mix_MusicDuration(music), d.audio.Seconds(), 0.05) << c.name;
    Mix_FreeMusic(music);
  }
}

TEST_P(EveryClip, LastsAsLongAsItsKindShould) {
  const Clip& c = GetParam();
  const Decoded& d = Decode(c.file);
  ASSERT_TRUE(d.ok) << d.error;
  const Bounds b = BoundsFor(c);
  EXPECT_GE(d.audio.Seconds(), b.min_s) << c.name;
  EXPECT_LE(d.audio.Seconds(), b.max_s) << c.name;
}

TEST_P(EveryClip, PeaksBelowMinusOneDbAndNeverClips) {
  const Clip& c = GetParam();
  const Decoded& d = Decode(c.file);
  ASSERT_TRUE(d.ok) << d.error;
  EXPECT_GT(d.min, INT16_MIN) << c.name << " reaches full scale";
  EXPECT_LT(d.max, INT16_MAX) << c.name << " reaches full scale";
  const double peak = PeakDb(d.audio);
  EXPECT_LT(peak, -1.0) << c.name;
  EXPECT_GT(peak, -30.0) << c.name << " is nearly silent";
}

INSTANTIATE_TEST_SUITE_P(Sounds, EveryClip, ::testing::ValuesIn(TheManifest().clips), ClipTestName);

// ---------------------------------------------------------------------------
// The effects as a set

std::vector<const Audio*> DecodedEffects() {
  std::vector<const Audio*> out;
  for (const Clip& c : ClipsWhere([](const Clip& c) { return c.effect; })) {
    const Decoded& d = Decode(c.file);
    out.push_back(d.ok ? &d.audio : nullptr);
  }
  return out;
}

TEST(SoundEffects, AreLoudnessMatched) {
  const auto clips = ClipsWhere([](const Clip& c) { return c.effect; });
  ASSERT_EQ(clips.size(), static_cast<size_t>(kEffectCount));
  std::vector<double> levels;
  for (const Clip& c : clips) {
    const Decoded& d = Decode(c.file);
    ASSERT_TRUE(d.ok) << c.name << ": " << d.error;
    levels.push_back(GatedLevelDb(d.audio));
  }
  const double median = Percentile(levels, 0.5);
  for (size_t i = 0; i < clips.size(); ++i)
    EXPECT_NEAR(levels[i], median, 3.0) << clips[i].name << " against the median of all effects";
}

TEST(SoundEffects, MostAreShorterThanASecond) {
  int short_ones = 0;
  for (const Audio* a : DecodedEffects()) {
    ASSERT_NE(a, nullptr);
    short_ones += a->Seconds() < 1.0;
  }
  EXPECT_GE(short_ones, kEffectCount * 2 / 3);
}

// Normalised correlation of the mono sums of two clips over their common length.
double Similarity(const Audio& a, const Audio& b) {
  const size_t n = std::min(a.Frames(), b.Frames());
  double ab = 0, aa = 0, bb = 0;
  for (size_t f = 0; f < n; ++f) {
    const double x = a.At(f, 0) + a.At(f, 1), y = b.At(f, 0) + b.At(f, 1);
    ab += x * y, aa += x * x, bb += y * y;
  }
  return (aa > 0 && bb > 0) ? ab / std::sqrt(aa * bb) : 0.0;
}

TEST(SoundEffects, NoTwoSoundAlike) {
  const auto clips = ClipsWhere([](const Clip& c) { return c.effect; });
  const auto audio = DecodedEffects();
  for (size_t i = 0; i < audio.size(); ++i) {
    ASSERT_NE(audio[i], nullptr) << clips[i].name;
    for (size_t j = i + 1; j < audio.size(); ++j)
      EXPECT_LT(Similarity(*audio[i], *audio[j]), 0.9) << clips[i].name << " and " << clips[j].name;
  }
}

// ---------------------------------------------------------------------------
// The loops

// The seam check itself, on signals whose loop point is known to be right or
// wrong: a sine whose level goes linearly from `from` to `to` over the clip.
Audio Sine(double hz, double from = 1.0, double to = 1.0) {
  Audio a;
  for (int f = 0; f < kRate; ++f) {
    const double t = static_cast<double>(f) / kRate;
    const double v = 0.3 * (from + (to - from) * t) * std::sin(2 * std::numbers::pi * hz * t);
    for (int c = 0; c < kChannels; ++c) a.s.push_back(v);
  }
  return a;
}

TEST(LoopSeam, TellsASeamlessLoopFromAClickOrAJumpInLevel) {
  struct Case {
    const char* what;
    Audio audio;
    bool smooth, level_matches;
  };
  const Case cases[] = {
      {"441 Hz, whole cycles in the loop", Sine(441), true, true},
      {"440.25 Hz, a quarter cycle left over", Sine(440.25), false, true},
      {"441 Hz fading in over the loop", Sine(441, 0.0, 1.0), false, false},
      {"4410 Hz falling to half its level over the loop", Sine(4410, 1.0, 0.5), true, false},
  };
  for (const Case& c : cases) {
    const Seam s = CheckSeam(c.audio);
    EXPECT_EQ(s.smooth, c.smooth) << c.what << ": " << s.detail;
    EXPECT_EQ(s.level_matches, c.level_matches) << c.what << ": " << s.detail;
  }
}

class EveryLoop : public ::testing::TestWithParam<Clip> {};

TEST_P(EveryLoop, JoinsItsEndToItsStartWithoutAClick) {
  const Clip& c = GetParam();
  const Decoded& d = Decode(c.file);
  ASSERT_TRUE(d.ok) << d.error;
  const Seam s = CheckSeam(d.audio);
  EXPECT_TRUE(s.smooth) << c.name << ": " << s.detail;
  EXPECT_TRUE(s.level_matches) << c.name << ": " << s.detail;
}

INSTANTIATE_TEST_SUITE_P(Sounds, EveryLoop, ::testing::ValuesIn(ClipsWhere([](const Clip& c) { return c.loop; })),
                         ClipTestName);

}  // namespace
