// The command line: GNU-style long options, the answers to mistakes, --help and --version.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "app/options.h"

namespace tobira {
namespace {

// Parses a command line given as one string of words after the program's name.
std::optional<Options> Parse(const std::string& line, std::string* error) {
  // The first word stands for the program's name, as in a real argv. The line is split at white
  // space, so a value containing a space cannot be written this way.
  std::vector<std::string> words{"tobira"};
  std::istringstream in(line);
  for (std::string w; in >> w;) words.push_back(w);
  // These pointers lead into the strings in `words`, which must therefore not change or move until
  // parsing is done.
  std::vector<char*> argv;
  argv.reserve(words.size() + 1);
  for (auto& w : words) argv.push_back(w.data());
  // A real argv ends with a null pointer that argc does not count, hence words.size() in the call
  // below.
  argv.push_back(nullptr);
  return ParseOptions(static_cast<int>(words.size()), argv.data(), error);
}

// One command line that must parse, a function that turns the field of interest into text, and the
// text expected. Reading everything as text lets one table cover switches ("0" or "1"), numbers
// and strings.
struct Accepted {
  const char* line;
  std::string (*read)(const Options&);
  const char* expected;
};

// "(none)" keeps an option that was not given apart from one given an empty value.
std::string Text(const std::optional<std::string>& s) { return s.value_or("(none)"); }

TEST(Options, EveryOptionTakesItsValueApartJoinedOrAbbreviated) {
  // The empty line checks the defaults in one go: "splash", then 0 for headless, then "(none)".
  // Abbreviations work as long as one option fits: --sce can only be --scene, while --sc also fits
  // --script and is refused in the next test. std::to_string prints six decimals, so 0.5 reads
  // back as "0.500000".
  const Accepted cases[] = {
      {"", [](const Options& o) { return o.first_scene + std::to_string(o.headless) + Text(o.content_dir); },
       "splash0(none)"},
      {"--headless", [](const Options& o) { return std::to_string(o.headless); }, "1"},
      {"--fullscreen", [](const Options& o) { return std::to_string(o.fullscreen); }, "1"},
      {"--full", [](const Options& o) { return std::to_string(o.fullscreen); }, "1"},
      {"--script run.txt", [](const Options& o) { return Text(o.script); }, "run.txt"},
      {"--script=-", [](const Options& o) { return Text(o.script); }, "-"},
      {"--data-dir /tmp/d", [](const Options& o) { return Text(o.data_dir); }, "/tmp/d"},
      {"--content=/c", [](const Options& o) { return Text(o.content_dir); }, "/c"},
      {"--lang ja", [](const Options& o) { return Text(o.language); }, "ja"},
      {"--language=zh_TW.UTF-8", [](const Options& o) { return Text(o.language); }, "zh_TW.UTF-8"},
      {"--device-model Pixel", [](const Options& o) { return Text(o.device_model); }, "Pixel"},
      {"--platform Android", [](const Options& o) { return Text(o.platform); }, "Android"},
      {"--scene title", [](const Options& o) { return o.first_scene; }, "title"},
      {"--sce=room1", [](const Options& o) { return o.first_scene; }, "room1"},
      {"--step 0.5", [](const Options& o) { return std::to_string(o.step); }, "0.500000"},
      {"--help", [](const Options& o) { return std::to_string(o.help); }, "1"},
      {"-h", [](const Options& o) { return std::to_string(o.help); }, "1"},
      {"--version", [](const Options& o) { return std::to_string(o.version); }, "1"},
      // A value that looks like an option is still the value.
      {"--script --headless", [](const Options& o) { return Text(o.script) + std::to_string(o.headless); },
       "--headless0"},
  };
  for (const Accepted& c : cases) {
    std::string error;
    const auto o = Parse(c.line, &error);
    // Stops the test here on a refusal, since the line below reads the parsed options.
    ASSERT_TRUE(o.has_value()) << c.line << ": " << error;
    EXPECT_EQ(c.read(*o), c.expected) << c.line;
  }
}

// One command line that must be refused and the complete message expected for it.
struct Refused {
  const char* line;
  const char* error;
};

TEST(Options, MistakesAreNamedWithTheNearestOption) {
  // A suggestion appears only when some option is close: --hep gets --help, --colour gets none.
  // Messages about a missing value give the full name even for an abbreviation, so --lang is
  // reported as --language. An ambiguous abbreviation lists every option it fits.
  const Refused cases[] = {
      {"--langauge ja", "unknown option --langauge; did you mean --language?"},
      {"--fulscreen", "unknown option --fulscreen; did you mean --fullscreen?"},
      {"-language ja", "unknown option -language; did you mean --language?"},
      {"--data_dir /d", "unknown option --data_dir; did you mean --data-dir?"},
      {"--hep", "unknown option --hep; did you mean --help?"},
      {"--colour", "unknown option --colour"},
      {"-x", "unknown option -x"},
      {"--s", "option --s is ambiguous: --script, --step, --scene"},
      {"--sc=room1", "option --sc=room1 is ambiguous: --script, --scene"},
      {"--fullscreen=yes", "--fullscreen takes no value"},
      {"--script", "--script needs a value"},
      {"--head --lang", "--language needs a value"},
      {"--step 2", "--step needs a number of seconds from 0.001 to 1"},
      {"room1", "unexpected argument room1"},
      {"--headless room1", "unexpected argument room1"},
  };
  for (const Refused& c : cases) {
    std::string error;
    EXPECT_FALSE(Parse(c.line, &error).has_value()) << c.line;
    EXPECT_EQ(error, c.error) << c.line;
  }
}

// The first line fails at --bogus with --headless still unread. The second parse has to start from
// the beginning with default values, so it sees its own option and no trace of the other.
TEST(Options, AFailedLineLeavesNothingForTheNext) {
  std::string error;
  EXPECT_FALSE(Parse("--bogus --headless", &error));
  const auto o = Parse("--fullscreen", &error);
  ASSERT_TRUE(o.has_value()) << error;
  EXPECT_TRUE(o->fullscreen);
  EXPECT_FALSE(o->headless);
}

TEST(Options, HelpSaysWhereTheSaveAndTheContentAreForThisRun) {
  // Filled in by hand, so the help text is tested without the parser.
  Options o;
  o.data_dir = "/tmp/tobira-saves";
  o.content_dir = "/opt/mod";
  const std::string help = Help(o);
  // The save's path is the data directory followed by /store.db, and the removal command names the
  // directory itself.
  EXPECT_NE(help.find("  Here: /tmp/tobira-saves/store.db\n"), std::string::npos) << help;
  EXPECT_NE(help.find("rm -r /tmp/tobira-saves\n"), std::string::npos) << help;
  EXPECT_NE(help.find("  Here: /opt/mod\n"), std::string::npos) << help;
  for (const char* key : {"hold H", "F11", "Escape"}) EXPECT_NE(help.find(key), std::string::npos) << key;
  std::istringstream lines(help);
  // Each line of the help has to fit in 79 characters, with these paths filled in.
  for (std::string line; std::getline(lines, line);) EXPECT_LE(line.size(), 79U) << line;
  // Searching backwards from position 0 can match only at the very start, so this checks that the
  // version text begins with "tobira ".
  EXPECT_EQ(Version().rfind("tobira ", 0), 0U) << Version();
}

}  // namespace
}  // namespace tobira
