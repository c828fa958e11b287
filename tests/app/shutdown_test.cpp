// Ending the game from outside and from inside, as a separate program: a stop signal, Quit in
// the quit dialog and the end of the script each commit the store and exit with 0, on the
// headless and on the window build; a reader that closes the answers early ends the runner
// cleanly instead of killing it with SIGPIPE.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "host/sqlite_store.h"
#include "tests/support/child_process.h"
#include "tests/support/temp_dir.h"
#include "tests/support/wait.h"

namespace tobira::testing {
namespace {

// How the game is started: the headless runner, or the window build on SDL's dummy drivers
// (a window with no display), reading runner commands from standard input.
struct Build {
  const char* name;
  std::vector<std::string> args;
};
// The builds this program has: the window one only where the window backend is built.
std::vector<Build> Builds() {
  std::vector<Build> builds = {{"headless", {"--headless"}}};
  if (TOBIRA_HAS_WINDOW) builds.push_back({"window", {"--script", "-"}});
  return builds;
}
// A slow machine (an emulator, a sanitizer) may take longer than the game's few seconds of
// grace to wind down: it is given all the time it needs, so only its own ending counts.
const std::vector<std::string> kDummyDrivers = {"SDL_VIDEODRIVER=dummy", "SDL_AUDIODRIVER=dummy",
                                                "TOBIRA_STOP_GRACE_SECONDS=3600"};

class Shutdown : public ::testing::Test {
 protected:
  std::unique_ptr<ChildProcess> Start(const std::vector<std::string>& extra) {
    std::vector<std::string> args;
    if (!std::string_view(TOBIRA_EMULATOR).empty()) args.emplace_back(TOBIRA_EMULATOR);  // a cross build's qemu
    args.insert(args.end(), {TOBIRA_BINARY, "--data-dir", dir.path(), "--platform", "Android"});
    args.insert(args.end(), extra.begin(), extra.end());
    auto child = std::make_unique<ChildProcess>(args, kDummyDrivers, dir / "stderr.txt");
    EXPECT_TRUE(child->started());
    return child;
  }
  // Sends the lines and reads their answers, so they have run when this returns.
  void Send(ChildProcess& child, const std::vector<std::string>& lines) {
    for (const auto& l : lines) {
      ASSERT_TRUE(child.Write(l + "\n")) << l;
      const auto answer = child.ReadLine();
      ASSERT_TRUE(answer.has_value()) << l << " got no answer; stderr: " << Stderr();
      EXPECT_EQ(answer->find("\"error\""), std::string::npos) << l << ": " << *answer;
    }
  }
  // The save as the next run finds it.
  bool SaveLanded() {
    auto opened = host::SqliteStore::Open(dir / "store.db");
    return opened.store && opened.store->HasKey("flag000") && opened.store->HasKey("flag255") &&
           opened.store->GetInt("flag147") == 1;
  }
  std::string Stderr() {
    std::ifstream in(dir / "stderr.txt");
    return {std::istreambuf_iterator<char>(in), {}};
  }

  TempDir dir;
};

// A save made by a command between frames waits for the next frame's commit; the program
// ends before that frame, so only the shutdown's commit lands it.
const std::vector<std::string> kSaveBetweenFrames = {"load room1", "flag 147 1", "call MovesWindow.Save", "state"};

TEST_F(Shutdown, AStopSignalCommitsTheStoreAndExitsWithZero) {
  for (const Build& b : Builds())
    for (int sig : {SIGTERM, SIGINT}) {
      SCOPED_TRACE(std::string(b.name) + " " + strsignal(sig));
      std::filesystem::remove(dir / "store.db");
      auto child = Start(b.args);
      Send(*child, kSaveBetweenFrames);
      child->Signal(sig);  // while the runner waits for the next command
      const auto status = child->Wait();
      EXPECT_TRUE(status && WIFEXITED(*status) && WEXITSTATUS(*status) == 0) << DescribeStatus(status) << Stderr();
      EXPECT_TRUE(SaveLanded());
    }
}

TEST_F(Shutdown, AStopSignalEndsTheWindowsOwnLoopWithZero) {
  if (!TOBIRA_HAS_WINDOW) GTEST_SKIP() << "this build has no window backend (TOBIRA_WINDOW off)";
  auto child = Start({});
  // The stop signals are caught before the store is opened, and the window's loop follows:
  // from then on a stop ends the loop at its next frame.
  ASSERT_TRUE(WaitUntil([&] { return std::filesystem::exists(dir / "store.db"); }))
      << "the window build never made its store; stderr: " << Stderr();
  child->Signal(SIGTERM);
  const auto status = child->Wait();
  EXPECT_TRUE(status && WIFEXITED(*status) && WEXITSTATUS(*status) == 0) << DescribeStatus(status) << Stderr();
}

TEST_F(Shutdown, QuitInTheQuitDialogCommitsTheStoreAndExitsWithZero) {
  for (const Build& b : Builds()) {
    SCOPED_TRACE(b.name);
    std::filesystem::remove(dir / "store.db");
    auto child = Start(b.args);
    Send(*child, {"load room1", "wait 3", "flag 147 1", "call MovesWindow.Save", "back", "tap QuitYes"});
    child->Write("state\n");  // never answered: the game has quit
    const auto status = child->Wait();
    EXPECT_TRUE(status && WIFEXITED(*status) && WEXITSTATUS(*status) == 0) << DescribeStatus(status) << Stderr();
    EXPECT_TRUE(SaveLanded());
  }
}

TEST_F(Shutdown, TheEndOfTheScriptCommitsTheStoreAndExitsWithZero) {
  for (const Build& b : Builds()) {
    SCOPED_TRACE(b.name);
    std::filesystem::remove(dir / "store.db");
    auto child = Start(b.args);
    Send(*child, kSaveBetweenFrames);
    child->CloseInput();
    const auto status = child->Wait();
    EXPECT_TRUE(status && WIFEXITED(*status) && WEXITSTATUS(*status) == 0) << DescribeStatus(status) << Stderr();
    EXPECT_TRUE(SaveLanded());
  }
}

TEST_F(Shutdown, AReaderThatStopsReadingEndsTheRunnerCleanly) {
  {
    std::ofstream script(dir / "script.txt");
    script << "load room1\nflag 147 1\ncall MovesWindow.Save\n";
    for (int i = 0; i < 20000; ++i) script << "state\n";  // far more than a pipe holds
  }
  auto child = Start({"--headless", "--script", dir / "script.txt"});
  for (int answer = 0; answer < 4; ++answer) ASSERT_TRUE(child->ReadLine().has_value());  // the save has run
  child->CloseOutput();
  const auto status = child->Wait();
  EXPECT_TRUE(status && WIFEXITED(*status) && WEXITSTATUS(*status) == 0) << DescribeStatus(status) << Stderr();
  EXPECT_TRUE(SaveLanded());
}

}  // namespace
}  // namespace tobira::testing
