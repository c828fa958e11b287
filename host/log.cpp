/*
 * Stores error lines, optionally echoing them to stderr, and hands out the new ones on request.
 */
#include "host/log.h"

#include <cstdio>

namespace host {

void ErrorLog::Error(std::string line) {
  if (echo_) std::fprintf(stderr, "tobira: %s\n", line.c_str());
  lines_.push_back(std::move(line));
}

std::vector<std::string> ErrorLog::Drain() {
  // Starts at the count already handed out; lines_ itself keeps everything for Contains.
  std::vector<std::string> out(lines_.begin() + static_cast<std::ptrdiff_t>(drained_), lines_.end());
  drained_ = lines_.size();
  return out;
}

bool ErrorLog::Contains(const std::string& needle) const {
  for (const auto& l : lines_)
    if (l.find(needle) != std::string::npos) return true;
  return false;
}

}  // namespace host
