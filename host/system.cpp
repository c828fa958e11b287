/*
 * Judges an address by its text alone before the platform's launcher may see it. The request is
 * recorded first, so refused addresses appear in opened_urls too.
 */
#include "host/system.h"

#include <cctype>

#include "host/log.h"

namespace host {

bool IsWebAddress(const std::string& url) {
  std::string lower;
  for (char c : url.substr(0, 8)) lower.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
  std::size_t rest = 0;
  if (lower.rfind("https://", 0) == 0) rest = 8;
  else if (lower.rfind("http://", 0) == 0) rest = 7;
  else return false;
  if (url.size() <= rest) return false;
  for (char c : url)
    if (std::iscntrl(static_cast<unsigned char>(c)) || c == ' ') return false;
  return true;
}

void SystemServices::OpenUrl(const std::string& url) {
  opened_.push_back(url);
  if (!IsWebAddress(url)) {
    if (log_) log_->Error("refused to open \"" + url + "\": only http and https addresses are opened");
    return;
  }
  LaunchBrowser(url);
}

}  // namespace host
