#include "app/options.h"

#include <cmath>
#include <cstring>

namespace tobira {

const char* Usage() {
  return "usage: tobira [--headless] [--script FILE] [--data-dir DIR] [--content DIR]\n"
         "              [--language TAG] [--device-model NAME] [--platform NAME]\n"
         "              [--fullscreen] [--step SECONDS (0.001 to 1)] [--scene NAME]\n"
         "  With no options the game opens its window at the splash screen.\n"
         "  --headless reads runner commands from standard input (or --script FILE).\n";
}

std::optional<Options> ParseOptions(int argc, char** argv, std::string* error) {
  Options o;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    auto value = [&](std::optional<std::string>& out) {
      if (i + 1 >= argc) {
        *error = a + " needs a value";
        return false;
      }
      out = argv[++i];
      return true;
    };
    if (a == "--headless")
      o.headless = true;
    else if (a == "--fullscreen")
      o.fullscreen = true;
    else if (a == "--script") {
      if (!value(o.script)) return std::nullopt;
    } else if (a == "--data-dir") {
      if (!value(o.data_dir)) return std::nullopt;
    } else if (a == "--content") {
      if (!value(o.content_dir)) return std::nullopt;
    } else if (a == "--language") {
      if (!value(o.language)) return std::nullopt;
    } else if (a == "--device-model") {
      if (!value(o.device_model)) return std::nullopt;
    } else if (a == "--platform") {
      if (!value(o.platform)) return std::nullopt;
    } else if (a == "--scene") {
      std::optional<std::string> s;
      if (!value(s)) return std::nullopt;
      o.first_scene = *s;
    } else if (a == "--step") {
      std::optional<std::string> s;
      if (!value(s)) return std::nullopt;
      char* end = nullptr;
      o.step = std::strtod(s->c_str(), &end);
      if (s->empty() || *end != '\0' || !(o.step >= kMinStep && o.step <= kMaxStep)) {
        *error = "--step needs a number of seconds from 0.001 to 1";
        return std::nullopt;
      }
    } else if (a == "--help" || a == "-h") {
      *error = "";
      return std::nullopt;
    } else {
      *error = "unknown option " + a;
      return std::nullopt;
    }
  }
  return o;
}

}  // namespace tobira
