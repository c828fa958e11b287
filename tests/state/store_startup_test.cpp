// The store as the game opens it at start: in the data folder, kept across runs, a damaged
// file reported on the error log and stderr, kept aside, and replaced by an empty store, and
// a file that cannot be opened left alone while the game runs without saving.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string_view>

#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "app/runner.h"
#include "app/startup.h"
#include "host/sqlite_store.h"
#include "platform/headless/headless_backend.h"
#include "tests/support/child_process.h"
#include "tests/support/file_size_limit.h"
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

// A FIFO where the store's journal goes would block the game's start for good: the game
// starts without the store, says why, answers and ends as always, and leaves the FIFO be.
TEST(StoreAtStart, AFifoWhereTheJournalGoesDoesNotStopTheStart) {
  TempDir dir;
  const std::string data = dir / "data";
  fs::create_directory(data);
  {
    auto opened = host::SqliteStore::Open(data + "/store.db");
    ASSERT_NE(opened.store, nullptr);
    opened.store->SetInt("flag078", 1);
    opened.store->Commit();
  }
  for (const char* side : {"-wal", "-shm"}) fs::remove(data + "/store.db" + side);
  ASSERT_EQ(mkfifo((data + "/store.db-journal").c_str(), 0600), 0);
  std::vector<std::string> args;
  if (!std::string_view(TOBIRA_EMULATOR).empty()) args.emplace_back(TOBIRA_EMULATOR);
  args.insert(args.end(), {TOBIRA_BINARY, "--headless", "--data-dir", data});
  ChildProcess game(args, {}, dir / "stderr.txt");
  ASSERT_TRUE(game.started());
  ASSERT_TRUE(game.Write("state\n"));
  const auto answer = game.ReadLine(60);
  ASSERT_TRUE(answer) << "the game never answered: its start waits on the FIFO";
  EXPECT_NE(answer->find("\"scene\""), std::string::npos) << *answer;
  game.CloseInput();
  const auto status = game.Wait(60);
  EXPECT_TRUE(status && WIFEXITED(*status) && WEXITSTATUS(*status) == 0) << DescribeStatus(status);
  std::ifstream in(dir / "stderr.txt");
  std::stringstream err;
  err << in.rdbuf();
  EXPECT_NE(err.str().find(data + "/store.db-journal is in the way"), std::string::npos) << err.str();
  EXPECT_EQ(fs::status(data + "/store.db-journal").type(), fs::file_type::fifo);
}

// The game's own save in the menu, on a store that will not take it: the notice names the
// reason instead of saying it saved, the old save stays whole, and a later save lands.
TEST(StoreAtStart, TheMenusSaveSaysWhyItDidNotLand) {
  struct Case {
    const char* what;
    const char* reshape;  // SQL run on the saved store before the game opens it
    const char* line;     // the reason the notice shows
    bool full_disk = false;
    bool read_only = false;
  } cases[] = {
      {"a trigger refuses writes", "CREATE TRIGGER no BEFORE UPDATE ON kv BEGIN SELECT RAISE(ABORT, 'no'); END;",
       "Refused"},
      {"a table without a primary key",
       "DROP TABLE kv; CREATE TABLE kv (key TEXT, value INTEGER); INSERT INTO kv VALUES ('flag078', 1);", "Refused"},
      {"the disk fills up", "", "Full", true},
      {"the file is read only", "", "ReadOnly", false, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir dir;
    fs::permissions(dir.path(), fs::perms::all);
    const std::string path = dir / "store.db";
    {
      auto opened = host::SqliteStore::Open(path);
      ASSERT_NE(opened.store, nullptr);
      opened.store->SetInt("flag078", 1);  // the last save: flag 78
      opened.store->Commit();
    }
    for (const char* side : {"-wal", "-shm"}) fs::remove(path + side);
    if (*c.reshape) {
      sqlite3* db = nullptr;
      ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
      EXPECT_EQ(sqlite3_exec(db, c.reshape, nullptr, nullptr, nullptr), SQLITE_OK);
      sqlite3_close(db);
    }
    const bool as_nobody = c.read_only && geteuid() == 0;  // as root the file could be written
    if (c.read_only) fs::permissions(path, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    if (as_nobody) {
      ASSERT_EQ(seteuid(65534), 0);
    }
    {
      platform::HeadlessBackend backend;
      auto game = Start(dir.path(), backend);
      ASSERT_NE(game, nullptr);
      game->engine().log().set_echo(false);
      Runner runner(game->engine(), backend, backend.step());
      for (const char* line :
           {"load room1", "frames 2", "flag 78 0", "flag 90 1", "call MovesWindow.MenuOpen", "frames 60", "sounds"})
        ASSERT_EQ(runner.Execute(line)->find("error"), std::string::npos) << line;
      {
        std::optional<FileSizeLimit> full;
        if (c.full_disk) full.emplace(64);
        runner.Execute("call MovesWindow.Save");
        runner.Execute("frames 3");  // the frames' commits try again, and fail again
      }
      EXPECT_EQ(*runner.Execute("sounds"), R"({"sounds":[]})") << "no saved chime";
      EXPECT_EQ(game->engine().Find("SavedNotice"), nullptr);
      EXPECT_NE(game->engine().Find(c.line), nullptr) << "the notice says why";
      EXPECT_TRUE(game->engine().log().Contains("cannot write the store"));
      game->Shutdown();  // the disk has room again: the kept writes land now
    }
    if (as_nobody) {
      ASSERT_EQ(seteuid(0), 0);
    }
    {
      auto opened = host::SqliteStore::Open(path);
      ASSERT_NE(opened.store, nullptr);
      if (c.full_disk) {
        EXPECT_EQ(opened.store->GetInt("flag078"), 0) << "the save kept for the next try landed whole";
        EXPECT_EQ(opened.store->GetInt("flag090"), 1);
      } else {
        EXPECT_EQ(opened.store->GetInt("flag078"), 1) << "the last save is whole";
        EXPECT_EQ(opened.store->GetInt("flag090"), 0);
      }
    }
  }
}

}  // namespace
}  // namespace tobira::testing
