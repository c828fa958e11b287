// The engine's second backend, for tests and tools: a fixed-step clock, no window, and the
// sounds it was asked to play kept as a record. Everything above the backend is the same
// engine the window runs.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "host/backend.h"

namespace platform {

class RecordingAudio : public host::AudioDevice {
 public:
  struct Source {
    std::string clip;
    float volume = 1;
    bool loop = false;
    bool playing = false;
    int starts = 0;
  };
  void PlayOneShot(const std::string& clip, float volume) override { one_shots.push_back({clip, volume}); }
  void Play(int id, const std::string& clip, float volume, bool loop) override {
    Source& s = sources[id];
    s = {clip, volume, loop, true, s.starts + 1};
  }
  void Stop(int id) override { sources[id].playing = false; }
  void SetVolume(int id, float volume) override { sources[id].volume = volume; }

  struct OneShot {
    std::string clip;
    float volume;
  };
  std::vector<OneShot> one_shots;
  std::map<int, Source> sources;
};

class HeadlessBackend : public host::Backend {
 public:
  explicit HeadlessBackend(double step = 1.0 / 60.0) : step_(step) {}
  host::AudioDevice& audio() override { return audio_; }
  host::SystemServices& system() override { return system_; }
  bool PollInput(host::Engine& /*engine*/) override { return true; }
  void Present(const host::Engine& /*engine*/) override {}
  double WaitNextFrame(const host::Engine& /*engine*/) override { return step_; }
  bool Screenshot(const host::Engine&, const std::string&, std::string* error) override {
    *error = "screenshots need the window build (run without --headless)";
    return false;
  }
  [[nodiscard]] const char* name() const override { return "headless"; }

  void set_step(double step) { step_ = step; }
  [[nodiscard]] double step() const { return step_; }
  RecordingAudio& recording() { return audio_; }

 private:
  double step_;
  RecordingAudio audio_;
  host::SystemServices system_;
};

}  // namespace platform
