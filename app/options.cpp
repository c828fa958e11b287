#include "app/options.h"

#include <getopt.h>

#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <vector>

#include "app/content_dir.h"
#include "host/sqlite_store.h"

#ifndef TOBIRA_VERSION
#define TOBIRA_VERSION "unknown"
#endif

namespace tobira {

namespace {
// Every option: its long name, the value it takes (none when empty), and --help's sentence.
// getopt_long's table and the help text both come from here, so neither can miss one.
struct OptionInfo {
  const char* name;
  const char* value;
  const char* help;
};
constexpr OptionInfo kOptions[] = {
    {"fullscreen", "", "start in full screen (F11 switches at any time)"},
    {"language", "TAG",
     "the language of the labels: en, ja, ko or zh-Hant, or a locale such as ja_JP.UTF-8 (by default the "
     "system's, from LANGUAGE, LC_ALL, LC_MESSAGES and LANG)"},
    {"data-dir", "DIR", "keep the save in DIR instead of the data folder named below"},
    {"content", "DIR", "read the game's scenes, pictures and sounds from DIR instead of its own (see below)"},
    {"headless", "",
     "run without a window: read the scripted runner's commands from standard input (or --script) and "
     "answer each with one JSON line"},
    {"script", "FILE", "read the runner's commands from FILE (\"-\" for standard input), in the window too"},
    {"step", "SECONDS", "the runner's frame time, from 0.001 to 1 (1/60 unless told)"},
    {"scene", "NAME", "start in the scene NAME (content/scenes/NAME.yaml) instead of the splash screen"},
    {"device-model", "NAME", "the device model the game is told (by default the machine's own)"},
    {"platform", "NAME", "the platform the game is told: Linux (the default) or Android"},
    {"help", "", "print this help and exit"},
    {"version", "", "print the version and exit"},
};

constexpr const char* kKeys =
    "Keys and the mouse, in the window:\n"
    "  click, tap            taps what is under the pointer\n"
    "  hold H                outlines everything that can be tapped, until released\n"
    "                        (so does pressing for a moment on an empty spot)\n"
    "  F11, Alt+Enter        full screen on and off\n"
    "  Escape                closes an open drop-down list, and does nothing else on\n"
    "                        the desktop; with --platform Android it is the phone's\n"
    "                        back key, which also asks whether to quit\n"
    "  the window's close    ends the game (what was saved stays)\n";

// Levenshtein distance: the edits (insert, remove, change one letter) from a to b.
std::size_t EditDistance(const std::string& a, const std::string& b) {
  std::vector<std::size_t> row(b.size() + 1);
  for (std::size_t j = 0; j <= b.size(); ++j) row[j] = j;
  for (std::size_t i = 1; i <= a.size(); ++i) {
    std::size_t diagonal = row[0];
    row[0] = i;
    for (std::size_t j = 1; j <= b.size(); ++j) {
      const std::size_t up = row[j];
      row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] == b[j - 1] ? 0 : 1)});
      diagonal = up;
    }
  }
  return row[b.size()];
}

// What was typed, without its dashes and any "=VALUE".
std::string BareName(const std::string& typed) {
  std::string name = typed.substr(std::min(typed.find_first_not_of('-'), typed.size()));
  return name.substr(0, name.find('='));
}

// The long name nearest to what was typed ("--langauge", "-language"), or nothing when
// none is near enough to be what was meant.
std::optional<std::string> NearestOption(const std::string& typed) {
  const std::string bare = BareName(typed);
  if (bare.empty()) return std::nullopt;
  const OptionInfo* best = nullptr;
  std::size_t best_distance = 0;
  for (const OptionInfo& o : kOptions) {
    const std::size_t d = EditDistance(bare, o.name);
    if (!best || d < best_distance) {
      best = &o;
      best_distance = d;
    }
  }
  // A slip is a letter or two in a short name, about a third of a long one.
  const std::size_t allowed = std::max<std::size_t>(2, std::string(best->name).size() / 3);
  if (best_distance > allowed) return std::nullopt;
  return std::string(best->name);
}

std::string UnknownOption(const std::string& typed) {
  std::string message = "unknown option " + typed;
  if (auto near = NearestOption(typed)) message += "; did you mean --" + *near + "?";
  return message;
}

// Why getopt_long refused `typed`: a long option given a value it does not take, an
// abbreviation of more than one, or a name it does not know.
std::string Mistake(const std::string& typed) {
  if (typed.rfind("--", 0) == 0) {
    const std::string bare = BareName(typed);
    std::vector<std::string> starting;
    for (const OptionInfo& o : kOptions) {
      if (bare == o.name) return "--" + bare + " takes no value";
      if (std::string(o.name).compare(0, bare.size(), bare) == 0) starting.push_back(std::string("--") + o.name);
    }
    if (starting.size() == 1 && typed.find('=') != std::string::npos) return starting[0] + " takes no value";
    if (starting.size() > 1) {
      std::string list;
      for (const auto& s : starting) list += (list.empty() ? "" : ", ") + s;
      return "option " + typed + " is ambiguous: " + list;
    }
  }
  return UnknownOption(typed);
}

bool ParseStep(const std::string& s, double* step) {
  char* end = nullptr;
  *step = std::strtod(s.c_str(), &end);
  return !s.empty() && *end == '\0' && *step >= kMinStep && *step <= kMaxStep;
}

// Stores one option's value; false with `error` set when the value is not one it takes.
bool Apply(const std::string& name, const char* value, Options& o, std::string* error) {
  const std::string v = value ? value : "";
  if (name == "fullscreen")
    o.fullscreen = true;
  else if (name == "headless")
    o.headless = true;
  else if (name == "help")
    o.help = true;
  else if (name == "version")
    o.version = true;
  else if (name == "script")
    o.script = v;
  else if (name == "data-dir")
    o.data_dir = v;
  else if (name == "content")
    o.content_dir = v;
  else if (name == "language")
    o.language = v;
  else if (name == "device-model")
    o.device_model = v;
  else if (name == "platform")
    o.platform = v;
  else if (name == "scene")
    o.first_scene = v;
  else if (name == "step" && !ParseStep(v, &o.step)) {
    *error = "--step needs a number of seconds from 0.001 to 1";
    return false;
  }
  return true;
}
}  // namespace

std::optional<Options> ParseOptions(int argc, char** argv, std::string* error) {
  std::vector<option> table;
  // Each its own code: glibc takes an abbreviation that fits several options alike in all
  // but their names (--s: --script, --scene, --step) as the first of them.
  constexpr int kFirstCode = 256;
  for (const OptionInfo& o : kOptions)
    table.push_back(
        {o.name, *o.value ? required_argument : no_argument, nullptr, kFirstCode + static_cast<int>(table.size())});
  table.push_back({nullptr, 0, nullptr, 0});

  Options o;
  opterr = 0;  // the messages are ours
  optind = 0;  // glibc: start afresh, so a line can be parsed more than once
  for (;;) {
    // "+": options end at the first other argument, so argv is never reordered and the
    // argument being read is the one at optind.
    const int at = std::max(optind, 1);
    const int c = getopt_long(argc, argv, "+:h", table.data(), nullptr);
    if (c == -1) break;
    const std::string typed = at < argc ? argv[at] : "";
    if (c == 'h') {
      o.help = true;
    } else if (c == ':') {
      // The option's whole name, also when it was abbreviated (getopt_long took it, so it is
      // the only one that begins so).
      const std::string bare = BareName(typed);
      const auto* named = std::find_if(std::begin(kOptions), std::end(kOptions), [&](const OptionInfo& i) {
        return std::string(i.name).compare(0, bare.size(), bare) == 0;
      });
      *error = "--" + (named != std::end(kOptions) ? std::string(named->name) : bare) + " needs a value";
      return std::nullopt;
    } else if (c == '?') {
      *error = Mistake(typed);
      return std::nullopt;
    } else if (c >= kFirstCode && !Apply(kOptions[c - kFirstCode].name, optarg, o, error)) {
      return std::nullopt;
    }
  }
  if (optind < argc) {
    *error = std::string("unexpected argument ") + argv[optind];
    return std::nullopt;
  }
  return o;
}

std::string Usage() { return "usage: tobira [OPTION]...   (tobira --help lists them)\n"; }

std::string Version() { return std::string("tobira ") + TOBIRA_VERSION + "\n"; }

std::string Help(const Options& options) {
  std::string out =
      "usage: tobira [OPTION]...\n"
      "Tobira, a point-and-click escape-the-room game. With no options it opens its\n"
      "window at the splash screen.\n\nOptions:\n";
  constexpr std::size_t kColumn = 24, kWidth = 79;
  for (const OptionInfo& o : kOptions) {
    std::string head = std::string("  ") + (std::string(o.name) == "help" ? "-h, " : "") + "--" + o.name;
    if (*o.value) head += std::string(" ") + o.value;
    head += head.size() + 2 <= kColumn ? std::string(kColumn - head.size(), ' ') : "\n" + std::string(kColumn, ' ');
    // The sentence wrapped at word breaks below its first line's column.
    std::string line = head;
    std::string word;
    const std::string text = std::string(o.help) + " ";
    for (char ch : text) {
      if (ch != ' ') {
        word += ch;
        continue;
      }
      if (line.size() + word.size() > kWidth && line.size() > kColumn) {
        out += line + "\n";
        line = std::string(kColumn, ' ');
      }
      line += (line.size() > kColumn && line.back() != ' ' ? " " : "") + word;
      word.clear();
    }
    out += line + "\n";
  }
  out += "\n";
  out += kKeys;

  const auto data = host::DataDir(options.data_dir);
  out +=
      "\nThe save:\n"
      "  The menu's Save writes it and the title's Continue reads it. It is the file\n"
      "  store.db in the data folder: $XDG_DATA_HOME/tobira when XDG_DATA_HOME is an\n"
      "  absolute path, else ~/.local/share/tobira; --data-dir DIR puts it in DIR.\n"
      "  Here: " +
      (data ? *data + "/" + host::kStoreFileName : std::string("none (no HOME): nothing is kept")) +
      "\n"
      "  To start over, choose New game on the title: the old save stays until the\n"
      "  next Save. To forget everything, the privacy answers too, remove the folder:\n"
      "    rm -r " +
      (data ? *data : std::string("~/.local/share/tobira")) +
      "\n"
      "\nThe content:\n"
      "  The scenes, pictures and sounds come from --content DIR, else from\n"
      "  $TOBIRA_CONTENT, else from beside the program: ../share/games/tobira from its\n"
      "  folder (as installed), a content folder next to it, or the source it was\n"
      "  built from.\n"
      "  Here: " +
      ContentDir(options) +
      "\n"
      "\nExit status: 0 once the game has ended and kept its save, however it ends\n"
      "(also on SIGTERM, SIGINT or SIGHUP, given 3 s to wind down, or as many as\n"
      "$TOBIRA_STOP_GRACE_SECONDS says, before the signal ends it where it stands);\n"
      "1 when it cannot start; 2 for a mistaken command line or stop grace.\n";
  return out;
}

}  // namespace tobira
