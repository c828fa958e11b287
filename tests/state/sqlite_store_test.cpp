/*
 * Exercises the SQLite-backed key store against real files in temporary folders, mostly by writing
 * through one store, closing it and checking what a second one reads from the same path. Writes
 * are visible at once inside a run but reach the file only through Commit, so the scopes and
 * resets that close a store before reopening it are part of each check. The failure cases separate
 * a damaged file, which is moved aside and replaced, from one that cannot be opened, which is left
 * in place with no store returned. The last test covers how the data folder is chosen from an
 * option and the environment.
 */
#include "host/sqlite_store.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>

#include <unistd.h>

#include "host/log.h"
#include "tests/support/temp_dir.h"

namespace tobira::testing {
namespace {

namespace fs = std::filesystem;

// Opens a store that is expected to have nothing to report. The streamed message is evaluated only
// when the expectation fails, so front() is not called on an empty list.
std::unique_ptr<host::SqliteStore> OpenClean(const std::string& path) {
  auto opened = host::SqliteStore::Open(path);
  EXPECT_TRUE(opened.problems.empty()) << opened.problems.front();
  return std::move(opened.store);
}

// Directory iteration has no defined order, so the names are sorted to make two listings
// comparable with ==.
std::vector<std::string> FilesIn(const std::string& dir) {
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

TEST(SqliteStore, CommittedValuesReadBackInTheNextRun) {
  TempDir dir;
  {
    auto store = OpenClean(dir / "store.db");
    store->SetInt("flag000", 1);
    store->SetInt("flag078", 0);
    store->SetInt("gd001", 1);
    store->Commit();
    // flag078 was committed as 0 above, so reading 1 after reopening shows that a later commit
    // replaces the value under an existing key.
    store->SetInt("flag078", 1);  // a later frame overwrites
    store->Commit();
  }
  auto store = OpenClean(dir / "store.db");
  EXPECT_EQ(store->GetInt("flag000"), 1);
  EXPECT_EQ(store->GetInt("flag078"), 1);
  EXPECT_EQ(store->GetInt("gd001"), 1);
  EXPECT_FALSE(store->HasKey("flag255"));
  // An absent key yields the caller's default, here 7, and HasKey is what tells it apart from a
  // stored value.
  EXPECT_EQ(store->GetInt("flag255", 7), 7);
}

TEST(SqliteStore, WritesAreSeenAtOnceButLastOnlyOnceCommitted) {
  TempDir dir;
  {
    auto store = OpenClean(dir / "store.db");
    store->SetInt("flag001", 1);
    EXPECT_TRUE(store->HasKey("flag001"));
    EXPECT_EQ(store->GetInt("flag001"), 1);
    // No commit: the run ends before the frame's commit step.
  }
  auto store = OpenClean(dir / "store.db");
  EXPECT_FALSE(store->HasKey("flag001"));
}

// Another program holding the file: the frame's writes are not lost, they wait and land with
// the next commit that gets through, and the log says so once each way.
TEST(SqliteStore, ACommitThatCannotWriteKeepsItsWritesForTheNext) {
  TempDir dir;
  const std::string path = dir / "store.db";
  // A short busy wait keeps the test quick, since two commits below have to give up while the file
  // is locked.
  auto opened = host::SqliteStore::Open(path, /*busy_ms=*/50);
  ASSERT_NE(opened.store, nullptr);
  host::ErrorLog log;
  log.set_echo(false);
  opened.store->set_log(&log);

  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &other), SQLITE_OK);
  // BEGIN EXCLUSIVE takes the lock immediately, without waiting for a first write, so the commits
  // that follow cannot get through until the rollback.
  ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
  opened.store->SetInt("flag078", 1);
  opened.store->Commit();
  opened.store->SetInt("flag079", 1);
  // The second failure in a row: it must add no log line, and flag079 has to join flag078 among
  // the waiting writes.
  opened.store->Commit();
  EXPECT_EQ(log.lines().size(), 1U) << "said once, not every frame";
  EXPECT_TRUE(log.Contains("cannot write the store"));
  EXPECT_EQ(opened.store->GetInt("flag078"), 1) << "still seen by the game";

  sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
  sqlite3_close(other);
  // Nothing new is set before this commit, so both values found after reopening must come from the
  // two commits that failed.
  opened.store->Commit();
  EXPECT_TRUE(log.Contains("is written again"));
  opened.store.reset();
  auto reopened = OpenClean(path);
  EXPECT_EQ(reopened->GetInt("flag078"), 1);
  EXPECT_EQ(reopened->GetInt("flag079"), 1);
}

TEST(SqliteStore, KeysAreDataNeverSql) {
  TempDir dir;
  // A quote that would end an SQL string, a double quote, non-ASCII text and the empty key. They
  // are stored as 1, 2, 3 and 4, so a mixed-up key shows as a wrong number.
  const std::string keys[] = {"a'); DROP TABLE kv; --", "flag\"000", "キー", ""};
  {
    auto store = OpenClean(dir / "store.db");
    int v = 1;
    for (const auto& k : keys) store->SetInt(k, v++);
    store->SetInt("flag000", 9);
    store->Commit();
  }
  auto store = OpenClean(dir / "store.db");
  int v = 1;
  for (const auto& k : keys) EXPECT_EQ(store->GetInt(k), v++) << k;
  // Reading 9 shows that the table survived the first key and that flag"000 was not confused with
  // flag000.
  EXPECT_EQ(store->GetInt("flag000"), 9);
}

// A store file that is damaged: the game says so, keeps the file under a new name and
// starts empty; the next save lands in a fresh file.
TEST(SqliteStore, ABadFileIsMovedAsideAndTheGameStartsEmpty) {
  struct Case {
    const char* what;
    std::function<void(const std::string&)> damage;
  } cases[] = {
      {"garbage", [](const std::string& p) { std::ofstream(p) << std::string(5000, '\x5a') << "not a store"; }},
      {"truncated header", [](const std::string& p) { fs::resize_file(p, 60); }},
      {"truncated table page", [](const std::string& p) { fs::resize_file(p, 4096 + 1000); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir dir;
    const std::string path = dir / "store.db";
    {
      auto store = OpenClean(path);
      for (int i = 0; i < 256; ++i) store->SetInt("flag" + std::to_string(1000 + i), 1);
      store->Commit();
    }
    // Leftover side files could let SQLite restore pages from its write-ahead log, so they are
    // removed to make the damaged main file the only source. Removing a file that does not exist
    // is not an error here.
    for (const char* side : {"-wal", "-shm"}) fs::remove(path + side);
    c.damage(path);
    // Taken after the damage, because the file moved aside must match the damaged state and not
    // the original one.
    const auto damaged_size = fs::file_size(path);

    auto opened = host::SqliteStore::Open(path);
    ASSERT_NE(opened.store, nullptr);
    ASSERT_EQ(opened.problems.size(), 1U);
    EXPECT_NE(opened.problems[0].find("is not a valid save file"), std::string::npos) << opened.problems[0];
    EXPECT_FALSE(opened.store->HasKey("flag1000"));

    std::string aside;
    // Side files may be moved aside too, so names containing -wal are skipped in order to pick the
    // main file.
    for (const auto& name : FilesIn(dir.path()))
      if (name.rfind("store.db.corrupt-", 0) == 0 && name.find("-wal") == std::string::npos) aside = name;
    ASSERT_FALSE(aside.empty());
    EXPECT_NE(opened.problems[0].find(aside), std::string::npos) << "the line names where the file went";
    EXPECT_EQ(fs::file_size(dir / aside), damaged_size) << "kept as it was";

    // The empty replacement must work as a normal store at the original path, including across a
    // close and reopen.
    opened.store->SetInt("flag000", 1);
    opened.store->Commit();
    opened.store.reset();
    EXPECT_EQ(OpenClean(path)->GetInt("flag000"), 1);
  }
}

// Runs `f` as a program without the rights of the file's owner: as root (who may read
// anything) under another user id for the call, else as this user.
void AsAnotherUser(const std::function<void()>& f) {
  // File permissions do not stop root, so the permission cases would not fail under it. Only the
  // effective user id is changed; the real one stays root, which is what allows the switch back
  // after the call.
  const bool root = geteuid() == 0;
  if (root) {
    ASSERT_EQ(seteuid(65534), 0);  // nobody
  }
  f();
  if (root) {
    ASSERT_EQ(seteuid(0), 0);
  }
}

// A save that cannot be opened is not a damaged save: it stays exactly where and as it is,
// no store is opened (the game runs without saving), and the line gives the reason.
TEST(SqliteStore, AFileThatCannotBeOpenedIsLeftAsItIsWithTheReason) {
  struct Case {
    const char* what;
    std::function<void(const std::string&)> block;  // makes the saved store at the path unusable
    const char* reason;
  } cases[] = {
      {"no read permission", [](const std::string& p) { fs::permissions(p, fs::perms::none); }, "Permission denied"},
      {"read only", [](const std::string& p) { fs::permissions(p, fs::perms::owner_read | fs::perms::others_read); },
       "Permission denied"},
      {"a folder in its place",
       [](const std::string& p) {
         // The real save is parked next to the folder so that it can be put back and read at the
         // end of the case.
         fs::rename(p, p + ".saved");
         fs::create_directory(p);
         std::ofstream(p + "/inside") << "kept";
       },
       "it is a folder"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir dir;
    // The folder is opened to everyone so that a refusal comes from the store file itself and not
    // from the path leading to it.
    fs::permissions(dir.path(), fs::perms::all);  // the other user may look inside
    const std::string path = dir / "store.db";
    {
      auto store = OpenClean(path);
      store->SetInt("flag078", 1);
      store->Commit();
    }
    for (const char* side : {"-wal", "-shm"}) fs::remove(path + side);
    c.block(path);
    // Listed after block has run, so store.db.saved from the folder case counts as already present
    // and only changes made by Open would show.
    const auto before = FilesIn(dir.path());

    host::SqliteStore::Opened opened;
    AsAnotherUser([&] { opened = host::SqliteStore::Open(path); });
    EXPECT_EQ(opened.store, nullptr);
    ASSERT_EQ(opened.problems.size(), 1U);
    // The reason has to follow the path directly, so a general failure message without the
    // specific cause does not pass.
    EXPECT_NE(opened.problems[0].find("cannot open the store " + path + ": " + c.reason), std::string::npos)
        << opened.problems[0];
    EXPECT_NE(opened.problems[0].find("progress will not be kept"), std::string::npos);
    EXPECT_EQ(FilesIn(dir.path()), before) << "nothing moved aside, nothing created";

    // Access is restored before the save is read again. The execute bit matters for the folder
    // case, where the entries inside must be reachable for removal.
    fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write | fs::perms::owner_exec);
    if (fs::is_directory(path)) {
      fs::remove_all(path);
      fs::rename(path + ".saved", path);
    }
    EXPECT_EQ(OpenClean(path)->GetInt("flag078"), 1) << "the save is still there once it can be read";
  }
}

TEST(SqliteStore, AFileAlreadyMovedAsideIsNeverOverwritten) {
  TempDir dir;
  const std::string path = dir / "store.db";
  // Each round puts new garbage at the original path, so the second Open needs a name for its
  // moved file while the first one is still there.
  for (int round = 0; round < 2; ++round) {
    std::ofstream(path) << "garbage round " << round << std::string(600, '#');
    auto opened = host::SqliteStore::Open(path);
    ASSERT_NE(opened.store, nullptr);
  }
  int asides = 0;
  for (const auto& name : FilesIn(dir.path()))
    if (name.rfind("store.db.corrupt-", 0) == 0) ++asides;
  EXPECT_EQ(asides, 2);  // same second, two names
}

TEST(SqliteStore, AFolderThatCannotBeMadeLeavesNoStoreAndSaysWhy) {
  TempDir dir;
  // A regular file stands where a parent folder is needed, so file/sub cannot be created whatever
  // the permissions are.
  std::ofstream(dir / "file") << "x";
  auto opened = host::SqliteStore::Open(dir / "file/sub/store.db");
  EXPECT_EQ(opened.store, nullptr);
  ASSERT_EQ(opened.problems.size(), 1U);
  EXPECT_NE(opened.problems[0].find("progress will not be kept"), std::string::npos);
}

TEST(DataDir, OptionThenXdgThenHome) {
  struct Case {
    std::optional<std::string> option;
    const char* xdg;   // nullptr: unset
    const char* home;  // nullptr: unset
    std::optional<std::string> expected;
  } cases[] = {
      {"/srv/saves", "/x", "/home/p", "/srv/saves"},  // the option wins
      {std::nullopt, "/x/data", "/home/p", "/x/data/tobira"},
      {std::nullopt, "relative", "/home/p", "/home/p/.local/share/tobira"},  // not absolute: ignored
      {std::nullopt, "", "/home/p", "/home/p/.local/share/tobira"},
      {std::nullopt, nullptr, "/home/p", "/home/p/.local/share/tobira"},
      {std::nullopt, nullptr, nullptr, std::nullopt},
  };
  // Copied into strings because later setenv calls may invalidate the pointers that getenv
  // returns. An unset variable is held as an empty string.
  const std::string saved_xdg = std::getenv("XDG_DATA_HOME") ? std::getenv("XDG_DATA_HOME") : "";
  const std::string saved_home = std::getenv("HOME") ? std::getenv("HOME") : "";
  for (const auto& c : cases) {
    if (c.xdg)
      setenv("XDG_DATA_HOME", c.xdg, 1);
    else
      unsetenv("XDG_DATA_HOME");
    if (c.home)
      setenv("HOME", c.home, 1);
    else
      unsetenv("HOME");
    // DataDir reads the environment when it is called, so both variables must be set or cleared
    // before this line in each round.
    EXPECT_EQ(host::DataDir(c.option), c.expected) << (c.xdg ? c.xdg : "(unset)");
  }
  setenv("HOME", saved_home.c_str(), 1);
  if (saved_xdg.empty())
    unsetenv("XDG_DATA_HOME");
  else
    setenv("XDG_DATA_HOME", saved_xdg.c_str(), 1);
}

}  // namespace
}  // namespace tobira::testing
