#include "platform/sdl/mixer_audio.h"

#include <algorithm>
#include <cmath>

#include "host/data_file.h"
#include "host/engine.h"

namespace platform {

namespace {
constexpr int kSourceChannels = 16;   // channels 0..15: one per long-running source
constexpr int kOneShotChannels = 32;  // the rest: one-shots, first free one wins
constexpr int kSampleRate = 44100;
constexpr int kChunkBytes = 1024;
// A clip of the game is a few hundred kilobytes at most; anything far larger is not one.
constexpr std::size_t kMaxSoundFileBytes = std::size_t{16} << 20;

// Out-of-range volumes are clamped: 0.5 gives 64 of 128, 1.7 gives 128.
int MixVolume(float v) { return static_cast<int>(std::lround(std::clamp(v, 0.0F, 1.0F) * MIX_MAX_VOLUME)); }

void LogError(const std::string& line) {
  if (host::Engine* e = host::Engine::Current()) e->log().Error(line);
}
}  // namespace

MixerAudio::~MixerAudio() {
  if (!open_) return;
  // Playback halts before the clips are freed, and they are freed while the mixer is still open.
  Mix_HaltChannel(-1);
  StopStream();
  for (auto& [k, c] : chunks_) Mix_FreeChunk(c);
  for (auto& [k, c] : source_chunk_) Mix_FreeChunk(c);
  Mix_CloseAudio();
  Mix_Quit();
}

bool MixerAudio::Open(std::string* error) {
  auto try_open = [] {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    if (Mix_OpenAudio(kSampleRate, MIX_DEFAULT_FORMAT, 2, kChunkBytes) == 0) return true;
    // Shut down again so that the second attempt starts the subsystem afresh; the driver hint is
    // read only then.
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  };
  if (!try_open()) {
    // No sound device (a server, CI): mix into SDL's dummy driver so timing still holds.
    SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
    if (!try_open()) {
      *error = std::string("cannot open audio: ") + Mix_GetError();
      return false;
    }
  }
  Mix_Init(MIX_INIT_OGG);
  Mix_AllocateChannels(kSourceChannels + kOneShotChannels);
  // Keeps Mix_PlayChannel(-1) off channels 0 to 15, so a one-shot can't take a source's channel.
  Mix_ReserveChannels(kSourceChannels);
  open_ = true;
  return true;
}

std::string MixerAudio::PathOf(const std::string& clip) const {
  return clip.empty() || clip.front() == '/' ? clip : sounds_dir_ + "/" + clip;
}

Mix_Chunk* MixerAudio::Chunk(const std::string& clip, bool keep) {
  if (auto it = chunks_.find(clip); it != chunks_.end()) return it->second;
  if (missing_.count(clip)) return nullptr;
  // Read whole and only from a regular file, like every data file: a FIFO would block the
  // frame that plays the sound.
  const std::string path = PathOf(clip);
  std::string why;
  const auto bytes = host::ReadDataFile(path, kMaxSoundFileBytes, &why);
  Mix_Chunk* c = nullptr;
  if (bytes) {
    SDL_RWops* rw = SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size()));
    c = rw ? Mix_LoadWAV_RW(rw, 1) : nullptr;
    if (!c) why = path + ": " + Mix_GetError();
  }
  if (!c) {
    missing_.insert(clip);
    LogError("cannot read sound " + why);
    return nullptr;
  }
  if (keep) chunks_[clip] = c;
  return c;
}

// A source playing a kept clip has no entry here, so its channel is left running and callers halt
// it themselves.
void MixerAudio::ReleaseSourceClip(int id) {
  auto it = source_chunk_.find(id);
  if (it == source_chunk_.end()) return;
  if (auto ch = source_channel_.find(id); ch != source_channel_.end()) Mix_HaltChannel(ch->second);
  Mix_FreeChunk(it->second);
  source_chunk_.erase(it);
}

void MixerAudio::StopStream() {
  if (!stream_) return;
  Mix_HaltMusic();
  Mix_FreeMusic(stream_);
  stream_ = nullptr;
  stream_source_ = 0;
  stream_bytes_.clear();
}

int MixerAudio::ChannelOf(int id) {
  if (auto it = source_channel_.find(id); it != source_channel_.end()) return it->second;
  // A new source takes a free reserved channel, or the one of a source that is silent now.
  for (int ch = 0; ch < kSourceChannels; ++ch) {
    const bool taken =
        std::any_of(source_channel_.begin(), source_channel_.end(), [&](const auto& p) { return p.second == ch; });
    if (!taken) return source_channel_[id] = ch;
  }
  for (auto it = source_channel_.begin(); it != source_channel_.end(); ++it) {
    // A paused channel still counts as playing, so sources held by PauseAll keep theirs.
    if (!Mix_Playing(it->second)) {
      // Copied before erase invalidates the iterator.
      const int ch = it->second;
      ReleaseSourceClip(it->first);
      source_channel_.erase(it);
      return source_channel_[id] = ch;
    }
  }
  LogError("more than " + std::to_string(kSourceChannels) + " sound sources play at once; source " +
           std::to_string(id) + " stays silent");
  return -1;
}

void MixerAudio::PlayOneShot(const std::string& clip, float volume) {
  if (!open_) return;
  Mix_Chunk* c = Chunk(clip, true);
  if (!c) return;
  const int ch = Mix_PlayChannel(-1, c, 0);
  // With all 32 one-shot channels busy, ch is -1 and the sound is dropped.
  if (ch >= 0) Mix_Volume(ch, MixVolume(volume));
}

void MixerAudio::Play(int id, const std::string& clip, float volume, bool loop) {
  if (!open_) return;
  if (id == stream_source_) StopStream();
  ReleaseSourceClip(id);
  if (loop && !stream_ && !missing_.count(clip)) {
    // Streamed: decoded as it plays, from the file read whole. A file that cannot be read
    // falls through to Chunk below, which says why once.
    std::string why;
    if (auto bytes = host::ReadDataFile(PathOf(clip), kMaxSoundFileBytes, &why)) {
      stream_bytes_ = std::move(*bytes);
      SDL_RWops* rw = SDL_RWFromConstMem(stream_bytes_.data(), static_cast<int>(stream_bytes_.size()));
      if (Mix_Music* m = rw ? Mix_LoadMUS_RW(rw, 1) : nullptr) {
        if (Mix_PlayMusic(m, -1) == 0) {
          stream_ = m;
          stream_source_ = id;
          Mix_VolumeMusic(MixVolume(volume));
          return;
        }
        Mix_FreeMusic(m);
      }
      stream_bytes_.clear();
    }
  }
  const int ch = ChannelOf(id);
  if (ch < 0) return;
  // A one-shot's clip is kept for the next time; any other is this source's alone.
  const bool kept = chunks_.count(clip) != 0;
  Mix_Chunk* c = Chunk(clip, false);
  if (!c) return;
  if (!kept) source_chunk_[id] = c;
  Mix_HaltChannel(ch);
  Mix_Volume(ch, MixVolume(volume));
  Mix_PlayChannel(ch, c, loop ? -1 : 0);
}

void MixerAudio::Stop(int id) {
  if (!open_) return;
  if (id == stream_source_) {
    StopStream();
    return;
  }
  // Only the sound stops: the id keeps its channel until ChannelOf hands it to another source.
  if (auto it = source_channel_.find(id); it != source_channel_.end()) Mix_HaltChannel(it->second);
  ReleaseSourceClip(id);
}

void MixerAudio::SetVolume(int id, float volume) {
  if (!open_) return;
  if (id == stream_source_) {
    Mix_VolumeMusic(MixVolume(volume));
    return;
  }
  if (auto it = source_channel_.find(id); it != source_channel_.end()) Mix_Volume(it->second, MixVolume(volume));
}

void MixerAudio::PauseAll() {
  if (!open_) return;
  Mix_Pause(-1);
  // Mix_Pause covers channels only; the stream needs its own call.
  Mix_PauseMusic();
}
void MixerAudio::ResumeAll() {
  if (!open_) return;
  Mix_Resume(-1);
  Mix_ResumeMusic();
}

}  // namespace platform
