// Every function a backend provides. The window (platform/sdl) and headless
// (platform/headless) backends implement exactly this; app/ drives either through it.
#pragma once

#include <string>

#include "host/audio_device.h"
#include "host/system.h"

namespace host {

class Engine;

class Backend {
 public:
  virtual ~Backend() = default;
  virtual AudioDevice& audio() = 0;
  virtual SystemServices& system() = 0;
  // Moves the platform's input of this moment (clicks, touches, keys, window events) into
  // the engine's queue. Returns false once the player closed the window.
  virtual bool PollInput(Engine& engine) = 0;
  // Shows the frame the engine has just built.
  virtual void Present(const Engine& engine) = 0;
  // Waits until the next frame is due and returns its frame time in seconds. A window
  // sleeps longer while nothing moves; headless returns its fixed step at once.
  virtual double WaitNextFrame(const Engine& engine) = 0;
  // Writes the current frame as a PNG of the canvas size; false and a reason otherwise.
  virtual bool Screenshot(const Engine& engine, const std::string& path, std::string* error) = 0;
  [[nodiscard]] virtual const char* name() const = 0;
};

}  // namespace host
