// What the game says at start about the files and settings it is given: a script that is a
// folder is an error, not an empty run; a stop grace that is not seconds is refused before
// anything is made; a settings file that is missing is said once, at start.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "app/startup.h"
#include "platform/headless/headless_backend.h"
#include "tests/support/child_process.h"
#include "tests/support/temp_dir.h"

namespace tobira::testing {
namespace {

namespace fs = std::filesystem;

// How the headless game, started with `extra` arguments and `env` added to its environment
// and its input closed at once, ended, and what it wrote to standard error.
struct Ended {
  std::optional<int> status;
  std::string stderr_text;
};
Ended RunGame(const TempDir& dir, const std::vector<std::string>& extra, const std::vector<std::string>& env) {
  std::vector<std::string> args;
  if (!std::string_view(TOBIRA_EMULATOR).empty()) args.emplace_back(TOBIRA_EMULATOR);
  args.insert(args.end(), {TOBIRA_BINARY, "--headless", "--data-dir", dir / "data"});
  args.insert(args.end(), extra.begin(), extra.end());
  Ended ended;
  {
    ChildProcess child(args, env, dir / "stderr.txt");
    EXPECT_TRUE(child.started());
    child.CloseInput();
    ended.status = child.Wait();
  }
  std::ifstream in(dir / "stderr.txt");
  std::stringstream err;
  err << in.rdbuf();
  ended.stderr_text = err.str();
  return ended;
}

TEST(StartupProblems, AScriptThatIsAFolderIsAnError) {
  TempDir dir;
  fs::create_directory(dir / "commands");
  const Ended ended = RunGame(dir, {"--script", dir / "commands"}, {});
  EXPECT_TRUE(ended.status && WIFEXITED(*ended.status) && WEXITSTATUS(*ended.status) == 1)
      << DescribeStatus(ended.status);
  EXPECT_NE(ended.stderr_text.find("cannot read script " + dir / "commands" + ": it is a folder"), std::string::npos)
      << ended.stderr_text;
}

TEST(StartupProblems, AStopGraceThatIsNotSecondsIsRefusedAtStart) {
  TempDir dir;
  const Ended ended = RunGame(dir, {}, {"TOBIRA_STOP_GRACE_SECONDS=soon"});
  EXPECT_TRUE(ended.status && WIFEXITED(*ended.status) && WEXITSTATUS(*ended.status) == 2)
      << DescribeStatus(ended.status);
  EXPECT_EQ(ended.stderr_text,
            "tobira: TOBIRA_STOP_GRACE_SECONDS=\"soon\": want a whole number of seconds from 1 to 3600\n");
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
