// System services of the desktop build: the full-screen switch on the window, the browser
// started without a shell, and internet reachability read from the routing table every
// few seconds (a file read, never a network call, so a frame never waits on it).
#pragma once

#include <SDL.h>

#include <sys/types.h>

#include <chrono>
#include <string>
#include <vector>

#include "host/system.h"

namespace platform {

// True when the system has a default route (IPv4 or IPv6) or, where the routing table
// cannot be read, a network interface other than loopback that is up.
bool HasInternetRoute();

// Reads a /proc/net/route or /proc/net/ipv6_route text: is there a default route that is up?
bool RouteTableHasDefault(const std::string& ipv4_table, const std::string& ipv6_table);

class DesktopSystem : public host::SystemServices {
 public:
  // `watch_network`: keep reachability current from the system (off under scripts, where
  // the runner's `online` and `offline` decide).
  explicit DesktopSystem(bool watch_network);
  ~DesktopSystem() override;
  DesktopSystem(const DesktopSystem&) = delete;
  DesktopSystem& operator=(const DesktopSystem&) = delete;

  void set_window(SDL_Window* w) { window_ = w; }
  void SetFullscreen(bool on) override;
  // Re-checks reachability when it is due and reaps finished browser launches.
  void Poll(double now_seconds);
  // A browser start that is still under way: xdg-open has not ended, and has run for less
  // than kBrowserStartSeconds (some hand over at once, some wait for the browser to close).
  // A tap on a link meanwhile does nothing.
  [[nodiscard]] bool browser_starting();
  static constexpr double kBrowserStartSeconds = 5.0;

 protected:
  void LaunchBrowser(const std::string& url) override;

 private:
  SDL_Window* window_ = nullptr;
  bool watch_network_;
  double next_check_ = 0;
  std::vector<pid_t> children_;  // browser starts not yet reaped, the newest last
  std::chrono::steady_clock::time_point started_at_;
};

}  // namespace platform
