// System services as the game sees them: system language, device model, full-screen
// switch, internet reachability, platform name, opening a web page, quitting.
// The state lives here; a backend overrides the few steps that touch the real system.
#pragma once

#include <string>
#include <vector>

namespace host {

class ErrorLog;

enum class Language { Japanese, Korean, ChineseTraditional, ChineseSimplified, Chinese, English, Other };

class SystemServices {
 public:
  virtual ~SystemServices() = default;

  [[nodiscard]] Language language() const { return language_; }
  [[nodiscard]] const std::string& language_tag() const { return language_tag_; }
  void SetLanguage(Language l, std::string tag) {
    language_ = l;
    language_tag_ = std::move(tag);
  }

  [[nodiscard]] const std::string& device_model() const { return device_model_; }
  void SetDeviceModel(std::string m) { device_model_ = std::move(m); }

  [[nodiscard]] const std::string& platform() const { return platform_; }  // "Android", "Linux"
  void SetPlatform(std::string p) { platform_ = std::move(p); }

  [[nodiscard]] bool internet_reachable() const { return online_; }
  void SetOnline(bool online) { online_ = online; }

  [[nodiscard]] bool fullscreen() const { return fullscreen_; }
  virtual void SetFullscreen(bool on) { fullscreen_ = on; }

  // Opens an http or https address in the browser; anything else is refused with a log line.
  // Every address asked for is recorded (the runner's `urls`).
  void OpenUrl(const std::string& url);
  [[nodiscard]] const std::vector<std::string>& opened_urls() const { return opened_; }

  // Asks the app to end after the current frame.
  virtual void Quit() { quit_requested_ = true; }
  [[nodiscard]] bool quit_requested() const { return quit_requested_; }

  void set_log(ErrorLog* log) { log_ = log; }

 protected:
  // Starts the browser; the headless backend only records.
  virtual void LaunchBrowser(const std::string& /*url*/) {}

 private:
  Language language_ = Language::English;
  std::string language_tag_ = "en";
  std::string device_model_;
  std::string platform_ = "Linux";
  bool online_ = true;
  bool fullscreen_ = false;
  bool quit_requested_ = false;
  std::vector<std::string> opened_;
  ErrorLog* log_ = nullptr;
};

// True for an address the browser may be asked to open: http:// or https:// and a host, in
// well-formed UTF-8 without any control, space, separator or invisible format character.
bool IsWebAddress(const std::string& url);

}  // namespace host
