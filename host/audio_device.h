// What a backend provides for sound: one-shots that overlap, and long-running sources
// (music, ambient loops) that start, stop, restart and change volume.
#pragma once

#include <string>

namespace host {

class AudioDevice {
 public:
  virtual ~AudioDevice() = default;
  // `clip` is a path under content/sounds.
  virtual void PlayOneShot(const std::string& clip, float volume) = 0;
  // Starts (or restarts) source `id` with `clip`.
  virtual void Play(int id, const std::string& clip, float volume, bool loop) = 0;
  virtual void Stop(int id) = 0;
  virtual void SetVolume(int id, float volume) = 0;
};

// Sound off: for tools that need no audio.
class SilentAudio : public AudioDevice {
 public:
  void PlayOneShot(const std::string&, float) override {}
  void Play(int, const std::string&, float, bool) override {}
  void Stop(int) override {}
  void SetVolume(int, float) override {}
};

}  // namespace host
