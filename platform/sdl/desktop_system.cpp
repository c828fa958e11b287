#include "platform/sdl/desktop_system.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstring>
#include <sstream>

#include "host/data_file.h"
#include "host/engine.h"

extern char** environ;

namespace platform {

namespace {
constexpr double kNetworkCheckSeconds = 3.0;
constexpr unsigned kRouteUp = 0x1;  // RTF_UP

// The routing tables are a few kilobytes.
constexpr std::size_t kMaxRouteTableBytes = std::size_t{1} << 20;

bool ReadFile(const char* path, std::string* out) {
  std::string why;
  auto text = host::ReadDataFile(path, kMaxRouteTableBytes, &why);
  if (!text) return false;
  *out = std::move(*text);
  return true;
}
}  // namespace

bool RouteTableHasDefault(const std::string& ipv4_table, const std::string& ipv6_table) {
  // IPv4: "Iface Destination Gateway Flags ..." with hex fields; a header line first.
  std::istringstream v4(ipv4_table);
  std::string line;
  // Drops the header line; with an empty text this read fails and so does the loop's first one.
  std::getline(v4, line);
  while (std::getline(v4, line)) {
    std::istringstream f(line);
    std::string iface, dest, gateway, flags_hex;
    if (!(f >> iface >> dest >> gateway >> flags_hex)) continue;
    // The flags are a hex bit mask: "0003" parses to 3, and 3 & kRouteUp is 1, so that route
    // counts as up.
    const unsigned flags = static_cast<unsigned>(std::stoul(flags_hex, nullptr, 16));
    if (dest == "00000000" && (flags & kRouteUp) && iface != "lo") return true;
  }
  // IPv6: "dest prefixlen src srclen nexthop metric refcnt use flags iface", no header.
  std::istringstream v6(ipv6_table);
  while (std::getline(v6, line)) {
    std::istringstream f(line);
    std::string dest, plen, src, slen, hop, metric, ref, use, flags_hex, iface;
    if (!(f >> dest >> plen >> src >> slen >> hop >> metric >> ref >> use >> flags_hex >> iface)) continue;
    const unsigned flags = static_cast<unsigned>(std::stoul(flags_hex, nullptr, 16));
    // The prefix length must be zero too, since a host route to the all-zero address has the same
    // destination.
    if (dest == std::string(32, '0') && plen == "00" && (flags & kRouteUp) && iface != "lo") return true;
  }
  return false;
}

bool HasInternetRoute() {
  std::string v4, v6;
  const bool have4 = ReadFile("/proc/net/route", &v4);
  const bool have6 = ReadFile("/proc/net/ipv6_route", &v6);
  // One readable table is enough; the other stays an empty text, which yields no route.
  if (have4 || have6) return RouteTableHasDefault(v4, v6);
  ifaddrs* list = nullptr;
  if (getifaddrs(&list) != 0) return false;
  bool up = false;
  for (ifaddrs* a = list; a && !up; a = a->ifa_next)
    up = a->ifa_addr && (a->ifa_flags & IFF_UP) && (a->ifa_flags & IFF_RUNNING) && !(a->ifa_flags & IFF_LOOPBACK);
  freeifaddrs(list);
  return up;
}

DesktopSystem::DesktopSystem(bool watch_network) : watch_network_(watch_network) {
  SetPlatform("Linux");
  if (watch_network_) SetOnline(HasInternetRoute());
}

DesktopSystem::~DesktopSystem() {
  for (pid_t p : children_) waitpid(p, nullptr, WNOHANG);
}

bool DesktopSystem::browser_starting() {
  std::erase_if(children_, [](pid_t p) { return waitpid(p, nullptr, WNOHANG) != 0; });
  const std::chrono::duration<double> running = std::chrono::steady_clock::now() - started_at_;
  return !children_.empty() && running.count() < kBrowserStartSeconds;
}

void DesktopSystem::SetFullscreen(bool on) {
  host::SystemServices::SetFullscreen(on);
  if (window_) SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
}

void DesktopSystem::Poll(double now_seconds) {
  (void)browser_starting();  // reaps the starts that have ended
  if (!watch_network_ || now_seconds < next_check_) return;
  next_check_ = now_seconds + kNetworkCheckSeconds;
  SetOnline(HasInternetRoute());
}

void DesktopSystem::LaunchBrowser(const std::string& url) {
  // One start at a time: taps on a link while xdg-open works would each start another.
  if (browser_starting()) return;
  // The address goes to xdg-open as one argument, with no shell in between, so nothing in
  // it is ever read as a command.
  std::string program = "xdg-open";
  std::string address = url;
  char* argv[] = {program.data(), address.data(), nullptr};
  // The game ignores SIGPIPE; the browser starts with the default, as from a shell.
  posix_spawnattr_t attr;
  posix_spawnattr_init(&attr);
  sigset_t defaults;
  sigemptyset(&defaults);
  sigaddset(&defaults, SIGPIPE);
  posix_spawnattr_setsigdefault(&attr, &defaults);
  posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSIGDEF);
  pid_t pid = 0;
  const int err = posix_spawnp(&pid, "xdg-open", nullptr, &attr, argv, environ);
  posix_spawnattr_destroy(&attr);
  if (err != 0) {
    if (host::Engine* e = host::Engine::Current())
      e->log().Error("cannot start the browser (xdg-open) for " + url + ": " + std::strerror(err));
    return;
  }
  children_.push_back(pid);
  started_at_ = std::chrono::steady_clock::now();
}

}  // namespace platform
