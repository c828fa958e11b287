/*
 * Reads the command line in one pass from left to right into an Options value. Options that just
 * store a text are found in a table; the rest are handled one by one after it. When an option is
 * repeated, the last value stays.
 */
#include "app/options.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <iterator>

namespace tobira {

const char* Usage() {
  return "usage: tobira [--headless] [--script FILE] [--data-dir DIR] [--content DIR]\n"
         "              [--language TAG] [--device-model NAME] [--platform NAME]\n"
         "              [--fullscreen] [--step SECONDS (0.001 to 1)] [--scene NAME]\n"
         "  With no options the game opens its window at the splash screen.\n"
         "  --headless reads runner commands from standard input (or --script FILE).\n";
}

namespace {
// The options that take a text, and where it goes.
struct TextOption {
  const char* name;
  // A pointer to member, so one lookup can fill whichever field the row names. A new text option
  // needs a row here and no new branch in the parser.
  std::optional<std::string> Options::*field;
};
constexpr TextOption kTextOptions[] = {
    {"--script", &Options::script},
    {"--data-dir", &Options::data_dir},
    {"--content", &Options::content_dir},
    {"--language", &Options::language},
    {"--device-model", &Options::device_model},
    {"--platform", &Options::platform},
};
}  // namespace

std::optional<Options> ParseOptions(int argc, char** argv, std::string* error) {
  Options o;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    // Takes the next argument whatever it looks like and moves i past it, so `--script --headless`
    // names a script called "--headless".
    auto value = [&](std::optional<std::string>& out) {
      if (i + 1 >= argc) {
        *error = a + " needs a value";
        return false;
      }
      out = argv[++i];
      return true;
    };
    const auto text = std::find_if(std::begin(kTextOptions), std::end(kTextOptions),
                                   [&](const TextOption& t) { return a == t.name; });
    if (text != std::end(kTextOptions)) {
      if (!value(o.*(text->field))) return std::nullopt;
    } else if (a == "--headless") {
      o.headless = true;
    } else if (a == "--fullscreen") {
      o.fullscreen = true;
    } else if (a == "--scene") {
      std::optional<std::string> s;
      if (!value(s)) return std::nullopt;
      o.first_scene = *s;
    } else if (a == "--step") {
      std::optional<std::string> s;
      if (!value(s)) return std::nullopt;
      char* end = nullptr;
      o.step = std::strtod(s->c_str(), &end);
      // `0.5s` is refused because parsing stops at the s. The range test is written as a negation
      // so that NaN, which fails both comparisons, is refused as well.
      if (s->empty() || *end != '\0' || !(o.step >= kMinStep && o.step <= kMaxStep)) {
        *error = "--step needs a number of seconds from 0.001 to 1";
        return std::nullopt;
      }
    } else if (a == "--help" || a == "-h") {
      *error = "";
      // No result with an empty error is how main recognises a help request: usage goes to
      // standard output with status 0.
      return std::nullopt;
    } else {
      *error = "unknown option " + a;
      return std::nullopt;
    }
  }
  return o;
}

}  // namespace tobira
