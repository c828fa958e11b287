// The scripted runner: one command a line, one JSON answer a line, errors as {"error": ...}.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <sstream>

#include "app/options.h"
#include "app/runner.h"
#include "tests/scenarios/scenario_runner.h"
#include "tests/support/game_fixture.h"

namespace tobira::testing {
namespace {

using nlohmann::json;

// The game as the runner starts it; Run fails the test on an error answer, Answer does not.
class RunnerTest : public Scenario {
 protected:
  // A line without an answer fails the expectation and then parses as JSON null, so the test
  // reports the line instead of throwing on an empty optional.
  json Answer(const std::string& line) {
    auto out = runner->Execute(line);
    EXPECT_TRUE(out.has_value()) << line;
    return json::parse(out.value_or("null"));
  }
};

TEST_F(RunnerTest, TheFirstSceneIsLoadedBeforeTheFirstCommand) { EXPECT_EQ(Run("state")["scene"], "splash"); }

// Moves through the strip in three ways: by control name (stage 1 to 2 to 3), by canvas point
// (back to 2) and by calling an operation directly (to 5).
TEST_F(RunnerTest, TapsByNameMoveTheStripAndStateReportsTheStage) {
  EXPECT_EQ(Run("load demo_strip"), json({{"ok", true}}));
  EXPECT_EQ(Run("state")["stage"], 1);
  const json controls = Run("controls")["controls"];
  ASSERT_EQ(controls.size(), 1U);
  EXPECT_EQ(controls[0]["name"], "Right1");
  EXPECT_EQ(controls[0]["ops"], json::array({"Moves.STAGE002"}));
  // The rect is x, y, width, height from the top left, so the arrow's centre is (890 + 70, 690 +
  // 70) = (960, 760). The left arrow tapped below at (120, 760) is its mirror image on a canvas
  // 1080 wide.
  EXPECT_EQ(controls[0]["rect"], json::array({890.0, 690.0, 140.0, 140.0}));
  Run("tap Right1");
  Run("tap Right2");
  EXPECT_EQ(Run("state")["stage"], 3);
  Run("tap 120 760");  // the left arrow of stage 3, by its canvas point
  EXPECT_EQ(Run("state")["stage"], 2);
  Run("call Moves.STAGE005");
  const json s = Run("state");
  EXPECT_EQ(s["stage"], 5);
  // `s` is const, and nlohmann's const operator[] requires the key to exist. `state` therefore has
  // to write these keys with null when there is nothing to report, not leave them out.
  EXPECT_EQ(s["closeup"], nullptr);
  EXPECT_EQ(s["selected"], nullptr);
  EXPECT_EQ(s["fade"], nullptr);
}

// The flags are set as 78, 12, 255 but come back in ascending order, so the list follows the index
// and not the order of the commands. Clearing one takes it out of the list.
TEST_F(RunnerTest, FlagsAreSetAndListed) {
  Run("flag 78 1");
  Run("flag 12 1");
  Run("flag 255 1");
  const json s = Run("state");
  EXPECT_EQ(s["flags"], json::array({12, 78, 255}));
  EXPECT_EQ(s["selected"], 2);
  Run("flag 78 0");
  EXPECT_EQ(Run("state")["flags"], json::array({12, 255}));
}

// Each control lists, beside the operations it is bound to, what each does, as registered.
TEST_F(RunnerTest, ControlsGiveTheMeaningOfEveryBoundOperation) {
  struct Case {
    const char* scene;
    double wait;  // until the scene's loading cover has lifted
    const char* op;
    const char* meaning;
  } cases[] = {
      {"room1", 2, "Moves.STAGE002", "show stage 2"},  // a placement of the numbered family
      {"room1", 2, "ItemWaku.ITEM01waku", "slot 1: select or deselect item 1 (silent)"},
      {"room1", 2, "Moves.Idou12kiva", "item 7's place: stage 51 with sound 22 once taken, else 49"},  // a rule row
      {"title", 10, "MovesTitle.NewScene", "new game: all flags cleared, sound 2, fade to the room"},
  };
  Run("flag 147 1");  // the room's first-play windows were read
  Run("flag 148 1");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.op);
    Run(std::string("load ") + c.scene);
    Run("wait " + std::to_string(c.wait));
    bool found = false;
    const json controls = Run("controls")["controls"];
    for (const auto& control : controls) {
      const auto& ops = control["ops"];
      if (std::none_of(ops.begin(), ops.end(), [&](const json& op) { return op == c.op; })) continue;
      found = true;
      EXPECT_EQ(control["meanings"].size(), ops.size()) << control.dump();
      EXPECT_EQ(control["meanings"].value(c.op, ""), c.meaning) << control.dump();
    }
    EXPECT_TRUE(found) << "no control of " << c.scene << " in view is bound to " << c.op;
  }
}

// `state meanings` is `state` with each set flag named: the plain answer stays as tools read it.
TEST_F(RunnerTest, StateMeaningsNameEverySetFlag) {
  Run("load gdpr");
  Run("call gdprSystem.YesButton");  // consent flag 1
  Run("flag 78 1");
  Run("flag 12 1");
  Run("flag 255 1");  // a free flag, which no rule reads
  const json plain = Run("state");
  const json s = Run("state meanings");
  for (const auto& [key, value] : plain.items()) EXPECT_EQ(s[key], value) << key;
  EXPECT_EQ(s["flag_meanings"], json::parse(R"j([{"flag": 12, "name": "ItemSelected(2)", "meaning": "item 2 selected"},
                            {"flag": 78, "name": "kItem1Taken", "meaning": "item 1 taken"},
                            {"flag": 255, "name": null, "meaning": "free: no rule reads or writes it"}])j"));
  EXPECT_EQ(s["consent_meanings"],
            json::parse(R"j([{"flag": 1, "name": "kNonPersonalisedAds", "meaning": "non-personalised ads agreed"}])j"));
}

// `error_starts` is just the beginning of the expected message, so text after it, such as the list
// of known commands, can change without touching the cases.
struct BadLine {
  const char* line;
  const char* error_starts;
};

TEST_F(RunnerTest, BadCommandsAnswerAnErrorAndChangeNothing) {
  const BadLine cases[] = {
      {"dance", "unknown command \"dance\" (known: "},
      {"flag 256 1", "flag index outside 0..255"},
      {"flag 3 2", "usage: flag N 0|1"},
      {"frames -1", "usage: frames N"},
      {"wait soon", "usage: wait SECONDS"},
      {"tap Nowhere", "no control named \"Nowhere\" can be tapped now"},
      {"call Moves.STAGE126", "unknown operation Moves.STAGE126"},
      {"call Nobody.Op", "unknown component type \"Nobody\""},
      {"call Moves.STAGE001", "no active Moves in the scene"},
      {"load nosuchscene", ""},
      {"load ../scenes/title", "no scene \"../scenes/title\": a scene is named by letters"},
      {"load /etc/passwd", "no scene \"/etc/passwd\""},
      {"choose Nothing 3", "no active dropdown named \"Nothing\""},
      {"screenshot /tmp/x.png", "screenshots need the window build"},
      {"state everything", "usage: state [meanings]"},
  };
  for (const auto& c : cases) {
    const json answer = Answer(c.line);
    ASSERT_TRUE(answer.contains("error")) << c.line << " answered " << answer.dump();
    EXPECT_EQ(answer["error"].get<std::string>().rfind(c.error_starts, 0), 0U) << c.line << ": " << answer.dump();
  }
  EXPECT_EQ(Run("state")["scene"], "splash");
}

// However long a line is, the runner holds a bounded part of it and answers a short line.
TEST_F(RunnerTest, LongLinesAreBoundedInWhatIsReadAndWhatIsAnswered) {
  struct Case {
    const char* what;
    std::string line;
    const char* error_starts;
  } cases[] = {
      {"a long unknown command", std::string(20000, 'x'), "unknown command \"xxx"},
      {"a long control name", "tap " + std::string(20000, 'y'), "no control named \"yyy"},
      {"a line past the bound", "state " + std::string(kMaxCommandBytes, ' '), "a command line is at most"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const auto out = runner->Execute(c.line);
    ASSERT_TRUE(out.has_value());
    EXPECT_LT(out->size(), 400U) << "the answer does not repeat the line whole";
    const json answer = json::parse(*out);
    EXPECT_EQ(answer.value("error", "").rfind(c.error_starts, 0), 0U) << *out;
  }
  // Read from a stream, a line of ten megabytes keeps only what shows it is too long, and
  // the next line reads as it stands.
  std::istringstream in(std::string(10 << 20, 'z') + "\nstate\nlast");
  std::string line;
  ASSERT_TRUE(ReadCommandLine(in, line));
  EXPECT_EQ(line.size(), kMaxCommandBytes + 1);
  ASSERT_TRUE(ReadCommandLine(in, line));
  EXPECT_EQ(line, "state");
  ASSERT_TRUE(ReadCommandLine(in, line));
  EXPECT_EQ(line, "last");
  EXPECT_FALSE(ReadCommandLine(in, line));
}

TEST_F(RunnerTest, HintsOutlineEveryControlThatCanBeTappedUntilTurnedOff) {
  Run("load demo_strip");
  // Counts outlines in the engine's current display list. The test runs no frame of its own
  // between the command and the count, so `hints` must have brought the list up to date by the
  // time it answers.
  auto outlines = [&] {
    int n = 0;
    for (const auto& item : game->engine().display_list().items)
      n += item.kind == host::DrawItem::Kind::Outline ? 1 : 0;
    return n;
  };
  Run("hints on");
  EXPECT_EQ(outlines(), 1) << "the one arrow of the first stage";
  Run("hints off");
  EXPECT_EQ(outlines(), 0);
  EXPECT_TRUE(Answer("hints maybe").contains("error"));
}

// No answer is an empty optional, which differs from an error: a script's reader must not expect a
// line back for these.
TEST_F(RunnerTest, CommentsAndBlankLinesGetNoAnswer) {
  EXPECT_FALSE(runner->Execute("").has_value());
  EXPECT_FALSE(runner->Execute("   ").has_value());
  EXPECT_FALSE(runner->Execute("# a note").has_value());
}

// `quit` is answered like other commands and just raises a flag; ending the loop is up to whoever
// calls Execute and reads `quit()`.
TEST_F(RunnerTest, WaitRunsFramesForThatLongAndQuitEnds) {
  const double before = game->engine().time();
  Run("wait 0.5");
  EXPECT_NEAR(game->engine().time() - before, 0.5, 1e-9);
  EXPECT_FALSE(runner->quit());
  EXPECT_EQ(Run("quit"), json({{"ok", true}}));
  EXPECT_TRUE(runner->quit());
}

// Time arguments outside the runner's bounds are refused before any frame runs, so a typo
// cannot end a script at once (a count that overflows) or keep it busy for hours.
TEST_F(RunnerTest, WaitsAndFrameCountsOutsideTheirBoundsAreRefused) {
  struct Case {
    const char* line;
    const char* error_starts;
  } cases[] = {
      {"wait 1e20", "usage: wait SECONDS"},  // once a cast that overflowed: ok, and no frames
      {"wait 1e308", "usage: wait SECONDS"},   {"wait 1e9", "usage: wait SECONDS"},  // would never end
      {"wait 3600.5", "usage: wait SECONDS"},                                        // just past the bound
      {"wait -0.1", "usage: wait SECONDS"},    {"wait nan", "usage: wait SECONDS"},
      {"frames 100000000", "usage: frames N"},  // minutes of frames
      {"frames 216001", "usage: frames N"},    {"frames 99999999999999999999", "usage: frames N"},
  };
  const double before = game->engine().time();
  for (const auto& c : cases) {
    const json answer = Answer(c.line);
    ASSERT_TRUE(answer.contains("error")) << c.line << " answered " << answer.dump();
    EXPECT_EQ(answer["error"].get<std::string>().rfind(c.error_starts, 0), 0U) << c.line << ": " << answer.dump();
  }
  // Exact comparison of doubles is right here, because a refused command must leave the time
  // untouched, not merely close.
  EXPECT_EQ(game->engine().time(), before) << "no frame ran";
  // Zero is inside the bounds: the lower limit is inclusive, and both commands answer ok.
  EXPECT_EQ(Run("frames 0"), json({{"ok", true}}));
  EXPECT_EQ(Run("wait 0"), json({{"ok", true}}));
}

struct StepCase {
  const char* step;
  bool accepted;
};

// The accepted range is 0.001 to 1 with both ends included. Too small a step is refused because
// the number of frames is the waiting time divided by it.
TEST(RunnerOptions, TheFrameStepMustLieWithinItsBounds) {
  const StepCase cases[] = {
      {"0.0166", true},  {"0.001", true}, {"1", true},  // the bounds themselves
      {"1e-300", false},                                // wait 1 would be 1e300 frames
      {"0.0009", false}, {"1.5", false},  {"0", false}, {"-1", false}, {"inf", false}, {"x", false},
  };
  for (const auto& c : cases) {
    // argv takes pointers to writable characters, so the arguments are held in local strings that
    // live past the ParseOptions call.
    std::string a0 = "tobira", a1 = "--step", a2 = c.step;
    char* argv[] = {a0.data(), a1.data(), a2.data()};
    std::string error;
    const auto options = ParseOptions(3, argv, &error);
    EXPECT_EQ(options.has_value(), c.accepted) << c.step << ": " << error;
    // A refusal must name the option at fault, or the user cannot tell which argument to correct.
    if (!c.accepted) {
      EXPECT_NE(error.find("--step"), std::string::npos) << error;
    }
  }
}

// Runs the runner on small scenes written in the test, without starting the whole game; each test
// makes its own Runner on the fixture's engine.
class RunnerOnAScene : public GameFixture {};

// A dropdown with n options takes 0 to n - 1, so two options give the range 0..1 in the message.
// With no options that range would read 0..-1, hence the separate message.
TEST_F(RunnerOnAScene, ChooseSaysWhenADropdownHasNoOptions) {
  Load("objects:\n  - {name: Empty, size: [100, 100], dropdown: {}}\n  - {name: Two, dropdown: {options: [a, b]}}\n");
  Runner runner(*engine, backend, backend.step());
  EXPECT_EQ(runner.Execute("choose Empty 0"), R"({"error":"dropdown \"Empty\" has no options"})");
  EXPECT_EQ(runner.Execute("choose Two 2"), R"({"error":"option 2 outside 0..1"})");
  EXPECT_EQ(runner.Execute("choose Two 1"), R"({"ok":true})");
  EXPECT_EQ(Obj("Two").dropdown->value, 1);
}

// An open list takes every tap: `controls` lists the rows in view, by the dropdown's name
// and the option's index, a tap on one picks it, and the back key closes the list without
// reaching the scene.
TEST_F(RunnerOnAScene, AnOpenListShowsItsRowsAsControlsAndBackClosesIt) {
  Load(
      "objects:\n  - {name: Country, pos: [0, 600], size: [600, 100], dropdown: {options: [a, b, c, d, e, f], rows: 3, "
      "row_height: 100}}\n");
  Runner runner(*engine, backend, backend.step());
  auto controls = [&] { return json::parse(runner.Execute("controls").value())["controls"]; };
  ASSERT_EQ(runner.Execute("tap Country"), R"({"ok":true})");
  ASSERT_TRUE(Obj("Country").dropdown->open);
  const json rows = controls();
  ASSERT_EQ(rows.size(), 3U) << rows.dump();
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(rows[i]["name"], "Country:" + std::to_string(i));
    EXPECT_EQ(rows[i]["text"], std::string(1, static_cast<char>('a' + i)));
    // The dropdown's centre is 600 above the canvas centre, at y = 960 - 600 = 360, so its lower
    // edge is at 410 and the rows hang from there at 410, 510 and 610. Its left edge is 540 - 300
    // = 240.
    EXPECT_EQ(rows[i]["rect"], json::array({240.0, 410.0 + 100.0 * i, 600.0, 100.0}));
  }
  EXPECT_EQ(runner.Execute("tap Country:2"), R"({"ok":true})");
  EXPECT_EQ(Obj("Country").dropdown->value, 2);
  EXPECT_FALSE(Obj("Country").dropdown->open);
  EXPECT_EQ(controls().size(), 1U) << "the dropdown itself again";

  ASSERT_EQ(runner.Execute("tap Country"), R"({"ok":true})");
  // With option 2 chosen and three rows in view, the list opens on options 1, 2 and 3, so the
  // first control carries index 1 and not 0.
  EXPECT_EQ(controls()[0]["name"], "Country:1") << "the chosen row scrolled into the middle";
  EXPECT_EQ(runner.Execute("back"), R"({"ok":true})");
  EXPECT_FALSE(Obj("Country").dropdown->open);
  EXPECT_FALSE(engine->back_pressed()) << "the list took the back key";
  EXPECT_EQ(Obj("Country").dropdown->value, 2);
  EXPECT_EQ(controls().size(), 1U);
}

}  // namespace
}  // namespace tobira::testing
