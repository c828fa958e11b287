// Sound through SDL_mixer: one-shots on a shared pool of channels so they overlap, and
// each long-running source (room music, the water loop) with a volume of its own, so two
// of them can play at once. The first looping source streams from its file through
// SDL_mixer's music stream (a music track decoded whole is megabytes and a tenth of a
// second on the game's thread); the others play decoded on a channel of their own, and
// give that memory back when they stop. One-shots are decoded once and kept.
#pragma once

#include <SDL.h>
#include <SDL_mixer.h>

#include <map>
#include <set>
#include <string>

#include "host/audio_device.h"

namespace platform {

class MixerAudio : public host::AudioDevice {
 public:
  explicit MixerAudio(std::string sounds_dir) : sounds_dir_(std::move(sounds_dir)) {}
  ~MixerAudio() override;
  MixerAudio(const MixerAudio&) = delete;
  MixerAudio& operator=(const MixerAudio&) = delete;

  // Opens the audio device, falling back to SDL's dummy driver on a machine without sound;
  // false (and sound stays off) only when even that fails.
  bool Open(std::string* error);
  [[nodiscard]] bool open() const { return open_; }

  void PlayOneShot(const std::string& clip, float volume) override;
  void Play(int id, const std::string& clip, float volume, bool loop) override;
  void Stop(int id) override;
  void SetVolume(int id, float volume) override;

  // The app went to the background and came back: everything holds, then goes on.
  void PauseAll();
  void ResumeAll();

 private:
  Mix_Chunk* Chunk(const std::string& clip, bool keep);
  int ChannelOf(int id);
  std::string PathOf(const std::string& clip) const;
  // The source's decoded clip, when it is not a kept one-shot: freed once nothing plays it.
  void ReleaseSourceClip(int id);
  void StopStream();

  std::string sounds_dir_;
  bool open_ = false;
  std::map<std::string, Mix_Chunk*> chunks_;
  std::set<std::string> missing_;           // clips already logged as unreadable
  std::map<int, int> source_channel_;       // source id -> reserved channel
  std::map<int, Mix_Chunk*> source_chunk_;  // source id -> its clip, decoded for it alone
  int stream_source_ = 0;                   // the source on the music stream; 0: none
  Mix_Music* stream_ = nullptr;
  std::string stream_bytes_;  // the streamed file, read whole: the stream plays from it
};

}  // namespace platform
