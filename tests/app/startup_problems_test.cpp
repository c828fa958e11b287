// What the game says at start about the files and settings it is given: a script that is a
// folder is an error, not an empty run; a stop grace that is not seconds is refused before
// anything is made; a settings file that is missing is said once, at start.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string_view>

#include "app/startup.h"
#include "platform/headless/headless_backend.h"
#include "tests/support/child_process.h"
#include "tests/support/temp_dir.h"

namespace tobira::testing {
namespace {

namespace fs = std::filesystem;

TEST(StartupProblems, AScriptThatIsAFolderIsAnError) {
  TempDir dir;
  fs::create_directory(dir / "commands");
  std::vector<std::string> args;
  if (!std::string_view(TOBIRA_EMULATOR).empty()) args.emplace_back(TOBIRA_EMULATOR);
  args.insert(args.end(), {TOBIRA_BINARY, "--headless", "--data-dir", dir / "data", "--script", dir / "commands"});
  ChildProcess child(args, {}, dir / "stderr.txt");
  ASSERT_TRUE(child.started());
  child.CloseInput();
  const auto status = child.Wait();
  EXPECT_TRUE(status && WIFEXITED(*status) && WEXITSTATUS(*status) == 1) << DescribeStatus(status);
  std::ifstream in(dir / "stderr.txt");
  std::stringstream err;
  err << in.rdbuf();
  EXPECT_NE(err.str().find("cannot read script " + dir / "commands" + ": it is a folder"), std::string::npos)
      << err.str();
}

TEST(StartupProblems, AStopGraceThatIsNotSecondsIsRefusedAtStart) {
  TempDir dir;
  std::vector<std::string> args;
  if (!std::string_view(TOBIRA_EMULATOR).empty()) args.emplace_back(TOBIRA_EMULATOR);
  args.insert(args.end(), {TOBIRA_BINARY, "--headless", "--data-dir", dir / "data"});
  ChildProcess child(args, {"TOBIRA_STOP_GRACE_SECONDS=soon"}, dir / "stderr.txt");
  ASSERT_TRUE(child.started());
  child.CloseInput();
  const auto status = child.Wait();
  EXPECT_TRUE(status && WIFEXITED(*status) && WEXITSTATUS(*status) == 2) << DescribeStatus(status);
  std::ifstream in(dir / "stderr.txt");
  std::stringstream err;
  err << in.rdbuf();
  EXPECT_EQ(err.str(), "tobira: TOBIRA_STOP_GRACE_SECONDS=\"soon\": want a whole number of seconds from 1 to 3600\n");
  EXPECT_FALSE(fs::exists(dir / "data")) << "nothing is made before the refusal";
}

TEST(StartupProblems, AMissingSettingsFileIsSaidOnceAtStart) {
  TempDir dir;
  const std::string content = dir / "content";
  fs::create_directory(content);
  for (const char* part : {"scenes", "pictures", "sounds"})
    fs::create_directory_symlink(fs::path(TOBIRA_CONTENT_DIR) / part, fs::path(content) / part);
  Options options;
  options.headless = true;
  options.data_dir = dir / "data";
  options.content_dir = content;
  platform::HeadlessBackend backend;
  std::string error;
  auto game = StartGame(options, backend, &error);
  ASSERT_NE(game, nullptr) << error;
  game->engine().log().set_echo(false);
  EXPECT_TRUE(game->engine().log().Contains(content + "/settings.yaml: missing or unreadable"));
  for (int frame = 0; frame < 10; ++frame) game->engine().Frame(backend.step());
  int lines = 0;
  for (const auto& l : game->engine().log().lines()) lines += l.find("settings.yaml") != std::string::npos;
  EXPECT_EQ(lines, 1) << "said once";
}

}  // namespace
}  // namespace tobira::testing
