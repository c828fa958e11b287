// A game the phone ends in the background goes on from where it was: the pause writes the
// resume snapshot, a SIGKILL ends the program, and the next run's title offers Resume, which
// brings back the stage, the flags and the selection. New game and Continue stay as they
// were, and a store written before the snapshot existed opens and plays as it always did.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "flow/saved_progress.h"
#include "host/sqlite_store.h"
#include "state/resume_snapshot.h"
#include "tests/support/child_process.h"
#include "tests/support/temp_dir.h"

namespace tobira::testing {
namespace {

using json = nlohmann::json;

class Resume : public ::testing::Test {
 protected:
  std::unique_ptr<ChildProcess> Start() {
    std::vector<std::string> args;
    if (!std::string_view(TOBIRA_EMULATOR).empty()) args.emplace_back(TOBIRA_EMULATOR);
    args.insert(args.end(), {TOBIRA_BINARY, "--headless", "--data-dir", dir.path()});
    auto child = std::make_unique<ChildProcess>(args, std::vector<std::string>{}, dir / "stderr.txt");
    EXPECT_TRUE(child->started());
    return child;
  }
  // Runs one line and returns its answer (so it has run when this returns).
  json Send(ChildProcess& child, const std::string& line) {
    EXPECT_TRUE(child.Write(line + "\n")) << line;
    const auto answer = child.ReadLine();
    EXPECT_TRUE(answer.has_value()) << line << " got no answer";
    if (!answer) return json{};
    json j = json::parse(*answer);
    EXPECT_FALSE(j.contains("error")) << line << ": " << *answer;
    return j;
  }
  json Run(ChildProcess& child, const std::vector<std::string>& lines) {
    json last;
    for (const auto& l : lines) last = Send(child, l);
    return last;
  }
  std::set<std::string> Controls(ChildProcess& child) {
    std::set<std::string> names;
    const json answer = Send(child, "controls");
    for (const auto& c : answer["controls"]) names.insert(c["name"].get<std::string>());
    return names;
  }
  void Kill(std::unique_ptr<ChildProcess>& child) {
    child->Signal(SIGKILL);
    const auto status = child->Wait();
    ASSERT_TRUE(status && WIFSIGNALED(*status) && WTERMSIG(*status) == SIGKILL) << DescribeStatus(status);
    child.reset();
  }
  // The room in mid-play: the first-play windows closed and saved, then further on without a
  // save (item 5 taken and selected, flag 90, stage 40), then the app goes to the background.
  struct Played {
    json saved;   // state right after the explicit save
    json paused;  // state at the pause
  };
  Played PlayThenPause(ChildProcess& child) {
    Played p;
    p.saved = Run(child, {"load room1", "wait 3", "tap StoryClose", "tap HowtoClose", "wait 1", "call MovesWindow.Save",
                          "frames 1", "state"});
    p.paused =
        Run(child, {"flag 5 1", "flag 90 1", "call Moves.STAGE040", "call ItemWaku.ITEM05waku", "frames 1", "state"});
    Send(child, "pause");
    return p;
  }
  // The title of a new run, its loading badge gone.
  const std::vector<std::string> kTitle = {"load title", "wait 1"};

  TempDir dir;
};

TEST_F(Resume, AfterAKillInTheBackgroundTheTitleOffersResumeBesideNewGameAndContinue) {
  struct Case {
    const char* choice;  // the title control tapped on the next run
    bool back_where_paused;
    bool offered_afterwards;
  };
  const Case cases[] = {
      {"Resume", true, false},    // used: dropped
      {"Continue", false, true},  // the explicit save, the snapshot kept for later
      {"NewGame", false, true},   // a new game, the snapshot kept for later
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.choice);
    std::filesystem::remove(dir / "store.db");
    auto child = Start();
    const Played played = PlayThenPause(*child);
    ASSERT_EQ(played.paused["stage"], 40);
    ASSERT_EQ(played.paused["selected"], 5);
    Kill(child);

    {  // the save's own keys hold the save, not the snapshot
      auto opened = host::SqliteStore::Open(dir / "store.db");
      ASSERT_NE(opened.store, nullptr);
      EXPECT_EQ(opened.store->GetInt(FlagKey(147)), 1);
      EXPECT_EQ(opened.store->GetInt(FlagKey(5)), 0);
      EXPECT_EQ(opened.store->GetInt(FlagKey(90)), 0);
      EXPECT_EQ(opened.store->GetInt(ResumeFlagKey(90)), 1);
    }

    child = Start();
    Run(*child, kTitle);
    const std::set<std::string> title = Controls(*child);
    for (const char* name : {"Resume", "NewGame", "Continue"}) EXPECT_EQ(title.count(name), 1U) << name;
    const json after = Run(*child, {"tap " + std::string(c.choice), "wait 3", "state"});
    EXPECT_EQ(after["scene"], "room1");
    if (c.back_where_paused) {
      EXPECT_EQ(after["stage"], played.paused["stage"]);
      EXPECT_EQ(after["closeup"], played.paused["closeup"]);
      EXPECT_EQ(after["selected"], 5);
      EXPECT_EQ(after["flags"], played.paused["flags"]);
    } else if (std::string(c.choice) == "Continue") {
      EXPECT_EQ(after["flags"], played.saved["flags"]);  // selection flags cleared by the room, as ever
      EXPECT_EQ(after["selected"], nullptr);
    } else {
      EXPECT_EQ(after["flags"], json::array());
    }
    Run(*child, kTitle);
    EXPECT_EQ(Controls(*child).count("Resume"), c.offered_afterwards ? 1U : 0U);
    Run(*child, {"quit"});
    EXPECT_TRUE(child->Wait().has_value());
  }
}

TEST_F(Resume, ASaveMadeAfterThePauseDropsTheSnapshot) {
  auto child = Start();
  Run(*child, {"load room1", "wait 3", "tap StoryClose", "tap HowtoClose", "pause", "resume", "flag 90 1",
               "call MovesWindow.Save", "frames 1"});
  Kill(child);
  child = Start();
  Run(*child, kTitle);
  EXPECT_EQ(Controls(*child).count("Resume"), 0U);
  Run(*child, {"quit"});
}

TEST_F(Resume, ClosingTheGameInTheRoomKeepsTheRoomForResume) {
  auto child = Start();
  Run(*child, {"load room1", "wait 3", "tap StoryClose", "tap HowtoClose", "flag 90 1", "call Moves.STAGE012"});
  child->CloseInput();  // the end of the script, as closing the window: the run ends cleanly
  EXPECT_TRUE(child->Wait().has_value());
  child = Start();
  Run(*child, kTitle);
  const json after = Run(*child, {"tap Resume", "wait 3", "state"});
  EXPECT_EQ(after["stage"], 12);
  Run(*child, {"quit"});
}

// Every store written before the snapshot existed: the splash goes to the title, which
// offers what it always did, Continue brings back the save, and the save's keys keep their
// values through a session that saves again.
TEST_F(Resume, AStoreFromBeforeTheSnapshotOpensAndPlaysAsBefore) {
  const std::string fixture = std::string(TOBIRA_CONTENT_DIR) + "/../tests/state/fixtures/store_before_resume.db";
  std::filesystem::copy_file(fixture, dir / "store.db");
  std::filesystem::copy_file(fixture, dir / "original.db");
  auto child = Start();
  EXPECT_EQ(Run(*child, {"wait 3", "state"})["scene"], "title");  // consent settled in that store
  EXPECT_EQ(Controls(*child), (std::set<std::string>{"NewGame", "Continue", "PrivacyPolicy", "MusicButton"}));
  const json room = Run(*child, {"tap Continue", "wait 3", "state"});
  EXPECT_EQ(room["scene"], "room1");
  EXPECT_EQ(room["flags"], json::array({3, 81, 147, 148, 149}));
  EXPECT_EQ(Controls(*child).count("StoryClose"), 0U) << "both windows were seen";
  Run(*child, {"call MovesWindow.Save", "frames 1", "quit"});
  EXPECT_TRUE(child->Wait().has_value());

  auto before = host::SqliteStore::Open(dir / "original.db");
  auto after = host::SqliteStore::Open(dir / "store.db");
  ASSERT_NE(before.store, nullptr);
  ASSERT_NE(after.store, nullptr);
  for (int i = 0; i < 256; ++i) {
    ASSERT_TRUE(before.store->HasKey(FlagKey(i)));
    EXPECT_EQ(after.store->GetInt(FlagKey(i)), before.store->GetInt(FlagKey(i))) << FlagKey(i);
  }
  for (int i = 0; i < 2; ++i) EXPECT_EQ(after.store->GetInt(ConsentKey(i)), before.store->GetInt(ConsentKey(i)));
  EXPECT_FALSE(before.store->HasKey(kResumeStateKey));
}

}  // namespace
}  // namespace tobira::testing
