// The store as the game opens it at start: in the data folder, kept across runs, a damaged
// file reported on the error log and stderr, kept aside, and replaced by an empty store, and
// a file that cannot be opened left alone while the game runs without saving.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/startup.h"
#include "host/sqlite_store.h"
#include "platform/headless/headless_backend.h"
#include "tests/support/temp_dir.h"

namespace tobira::testing {
namespace {

namespace fs = std::filesystem;

std::unique_ptr<Game> Start(const std::string& data_dir, platform::HeadlessBackend& backend) {
  Options options;
  options.headless = true;
  options.data_dir = data_dir;
  std::string error;
  auto game = StartGame(options, backend, &error);
  EXPECT_NE(game, nullptr) << error;
  return game;
}

TEST(StoreAtStart, ValuesOfOneRunAreThereInTheNext) {
  TempDir dir;
  const std::string data = dir / "nested/tobira";  // created when missing
  {
    platform::HeadlessBackend backend;
    auto game = Start(data, backend);
    game->store().SetInt("flag078", 1);
    game->Shutdown();  // commits what the last frame wrote
  }
  EXPECT_TRUE(fs::exists(data + "/store.db"));
  platform::HeadlessBackend backend;
  auto game = Start(data, backend);
  EXPECT_NE(dynamic_cast<host::SqliteStore*>(&game->store()), nullptr);
  EXPECT_EQ(game->store().GetInt("flag078"), 1);
}

TEST(StoreAtStart, ADamagedFileIsReportedKeptAsideAndTheGameStartsEmpty) {
  struct Case {
    const char* what;
    std::string content;
  } cases[] = {
      {"garbage", std::string(3000, 'x')},
      {"truncated", std::string("SQLite format 3\0\x10\0\x01\x01\0@  ", 24)},  // a header cut short
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir dir;
    std::ofstream(dir / "store.db", std::ios::binary) << c.content;
    platform::HeadlessBackend backend;
    ::testing::internal::CaptureStderr();
    auto game = Start(dir.path(), backend);
    const std::string err = ::testing::internal::GetCapturedStderr();
    ASSERT_NE(game, nullptr);
    EXPECT_NE(err.find("is not a valid save file"), std::string::npos) << err;
    EXPECT_TRUE(game->engine().log().Contains("is not a valid save file"));
    EXPECT_TRUE(game->engine().log().Contains("the game starts with an empty store"));
    EXPECT_FALSE(game->store().HasKey("gd000"));
    int aside = 0;
    for (const auto& e : fs::directory_iterator(dir.path()))
      if (e.path().filename().string().rfind("store.db.corrupt-", 0) == 0) {
        ++aside;
        std::ifstream in(e.path(), std::ios::binary);
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), c.content) << "kept byte for byte";
      }
    EXPECT_EQ(aside, 1);
  }
}

TEST(StoreAtStart, AStoreThatCannotBeOpenedIsLeftAloneAndTheGameRunsWithoutSavingSayingSoOnce) {
  TempDir dir;
  const std::string path = dir / "store.db";
  fs::create_directory(path);  // something else stands where the store should be
  std::ofstream(path + "/keep") << "x";
  platform::HeadlessBackend backend;
  auto game = Start(dir.path(), backend);
  ASSERT_NE(game, nullptr);
  game->engine().log().set_echo(false);
  EXPECT_EQ(dynamic_cast<host::SqliteStore*>(&game->store()), nullptr) << "no file store";
  EXPECT_TRUE(game->engine().log().Contains("cannot open the store " + path + ": it is a folder"));
  EXPECT_FALSE(game->engine().log().Contains("not a valid save file"));

  for (int frame = 0; frame < 3; ++frame) {  // saves while the store cannot be kept
    game->store().SetInt("flag078", 1);
    game->engine().Frame(backend.step());
  }
  game->Shutdown();
  int store_lines = 0;
  for (const auto& line : game->engine().log().lines()) store_lines += line.find("store") != std::string::npos;
  EXPECT_EQ(store_lines, 1) << "said once";
  EXPECT_EQ(game->store().GetInt("flag078"), 1) << "the run itself still sees its save";
  EXPECT_TRUE(fs::is_directory(path));
  EXPECT_TRUE(fs::exists(path + "/keep"));
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(dir.path())) names.push_back(e.path().filename().string());
  EXPECT_EQ(names, std::vector<std::string>{"store.db"}) << "nothing moved aside or created";
}

}  // namespace
}  // namespace tobira::testing
