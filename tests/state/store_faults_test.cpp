// The store when its file works against the game: writes it refuses, a full disk, another
// program holding it, a file that can only be read, odd things beside it where its journal
// goes, values that are not numbers. A commit that does not land says why and keeps its
// writes; nothing here may block the game.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <functional>
#include <mutex>
#include <thread>

#include "host/log.h"
#include "host/sqlite_store.h"
#include "tests/support/file_size_limit.h"
#include "tests/support/temp_dir.h"

namespace tobira::testing {
namespace {

namespace fs = std::filesystem;
using host::StoreFault;

// A store at `path` holding flag000 = 1, closed, its journal files gone.
void SaveOne(const std::string& path) {
  auto opened = host::SqliteStore::Open(path);
  ASSERT_NE(opened.store, nullptr);
  opened.store->SetInt("flag000", 1);
  opened.store->Commit();
  opened.store.reset();
  for (const char* side : {"-wal", "-shm"}) fs::remove(path + side);
}

void Sql(const std::string& path, const char* sql) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
  char* err = nullptr;
  EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, &err), SQLITE_OK) << (err ? err : "");
  sqlite3_free(err);
  sqlite3_close(db);
}

TEST(StoreFaults, ACommitThatDoesNotLandSaysWhyAndKeepsItsWrites) {
  struct Case {
    const char* what;
    const char* reshape;  // SQL run on the saved store before the game opens it
    StoreFault fault;
    bool disk_full = false;
  } cases[] = {
      {"a table without a primary key",
       "DROP TABLE kv; CREATE TABLE kv (key TEXT, value INTEGER); INSERT INTO kv VALUES ('flag000', 1);",
       StoreFault::Refused},
      {"a view in the table's place",
       "CREATE TABLE saved AS SELECT * FROM kv; DROP TABLE kv; CREATE VIEW kv AS SELECT key, value FROM saved;",
       StoreFault::Refused},
      {"an extra column that may not be empty",
       "DROP TABLE kv; CREATE TABLE kv (key TEXT PRIMARY KEY, value INTEGER, note TEXT NOT NULL);"
       "INSERT INTO kv VALUES ('flag000', 1, 'x');",
       StoreFault::Refused},
      {"a trigger that refuses writes",
       "CREATE TRIGGER no_insert BEFORE INSERT ON kv BEGIN SELECT RAISE(ABORT, 'read only by design'); END;"
       "CREATE TRIGGER no_update BEFORE UPDATE ON kv BEGIN SELECT RAISE(ABORT, 'read only by design'); END;",
       StoreFault::Refused},
      {"a full disk", "", StoreFault::Full, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir dir;
    const std::string path = dir / "store.db";
    SaveOne(path);
    if (*c.reshape) Sql(path, c.reshape);

    auto opened = host::SqliteStore::Open(path);
    ASSERT_NE(opened.store, nullptr);
    host::ErrorLog log;
    log.set_echo(false);
    opened.store->set_log(&log);
    EXPECT_EQ(opened.store->GetInt("flag000"), 1) << "the save inside still loads";
    EXPECT_EQ(opened.store->Status().fault, StoreFault::None);
    {
      std::optional<FileSizeLimit> full;
      if (c.disk_full) full.emplace(64);  // the journal cannot grow past its header
      for (int frame = 0; frame < 3; ++frame) {
        opened.store->SetInt("flag001", 1);
        opened.store->SetInt("flag002", 1);
        opened.store->Commit();
      }
    }
    const host::CommitStatus status = opened.store->Status();
    EXPECT_EQ(status.fault, c.fault) << status.why;
    EXPECT_TRUE(status.waiting);
    EXPECT_EQ(status.attempts, 3U);
    EXPECT_FALSE(status.why.empty());
    EXPECT_EQ(log.lines().size(), 1U) << "said once";
    EXPECT_TRUE(log.Contains("cannot write the store " + path));
    EXPECT_EQ(opened.store->GetInt("flag001"), 1) << "the writes wait for the next try";

    opened.store.reset();
    Sql(path, "DROP TRIGGER IF EXISTS no_insert; DROP TRIGGER IF EXISTS no_update;");
    auto reopened = host::SqliteStore::Open(path);
    ASSERT_NE(reopened.store, nullptr);
    EXPECT_EQ(reopened.store->GetInt("flag000"), 1) << "the old save is whole";
    EXPECT_FALSE(reopened.store->HasKey("flag001")) << "nothing of the failed save landed";
    if (c.fault == StoreFault::Full || std::string(c.what).find("trigger") != std::string::npos) {
      reopened.store->SetInt("flag001", 1);
      reopened.store->Commit();
      EXPECT_EQ(reopened.store->Status().fault, StoreFault::None) << "lands once the disk or the file lets it";
      EXPECT_FALSE(reopened.store->Status().waiting);
    }
  }
}

// A pipe between this test and a child process that holds the store's write lock.
struct LockHolder {
  pid_t pid = -1;
  int to_child = -1, from_child = -1;
};

LockHolder HoldWriteLock(const std::string& path) {
  int down[2], up[2];
  if (pipe(down) != 0 || pipe(up) != 0) return {};
  const pid_t pid = fork();
  if (pid == 0) {
    close(down[1]);
    close(up[0]);
    sqlite3* db = nullptr;
    char ok = 'n';
    if (sqlite3_open(path.c_str(), &db) == SQLITE_OK &&
        sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK)
      ok = 'y';
    if (write(up[1], &ok, 1) != 1) _exit(1);
    char byte;
    while (read(down[0], &byte, 1) > 0) {
    }  // holds the lock until the test closes its end
    sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(db);
    _exit(0);
  }
  close(down[0]);
  close(up[1]);
  return {pid, down[1], up[0]};
}

// Another program holding the store costs no frame: the commit fails at once and is tried
// again with the next one, the log names the holder once, and the save lands when it lets go.
TEST(StoreFaults, AStoreHeldByAnotherProcessNeverStopsAFrame) {
  TempDir dir;
  const std::string path = dir / "store.db";
  SaveOne(path);
  // Opening may wait for the holder, a commit never: were a commit to wait as long as
  // opening may, each would wait ten minutes.
  auto opened = host::SqliteStore::Open(path, /*busy_ms=*/600000);
  ASSERT_NE(opened.store, nullptr);
  host::ErrorLog log;
  log.set_echo(false);
  opened.store->set_log(&log);

  const LockHolder holder = HoldWriteLock(path);
  ASSERT_GT(holder.pid, 0);
  char ok = 0;
  ASSERT_EQ(read(holder.from_child, &ok, 1), 1);
  ASSERT_EQ(ok, 'y') << "the other process holds the lock";

  // Were a commit to wait for the holder, the watchdog lets the holder go after a generous
  // deadline, so the waiting commit lands and the test says what went wrong.
  std::mutex m;
  std::condition_variable cv;
  bool committed = false, waited = false;
  std::thread watchdog([&] {
    std::unique_lock lock(m);
    if (!cv.wait_for(lock, std::chrono::seconds(120), [&] { return committed; })) {
      waited = true;
      close(holder.to_child);
    }
  });
  for (int frame = 0; frame < 5; ++frame) {
    opened.store->SetInt("flag078", 1);
    opened.store->Commit();
  }
  {
    std::lock_guard lock(m);
    committed = true;
  }
  cv.notify_one();
  watchdog.join();
  ASSERT_FALSE(waited) << "a commit waited for the other process's write lock";
  EXPECT_EQ(opened.store->Status().fault, StoreFault::Locked);
  EXPECT_EQ(log.lines().size(), 1U) << "said once, not every frame";
  EXPECT_TRUE(log.Contains("locked by process " + std::to_string(holder.pid))) << log.lines().front();

  close(holder.to_child);
  int status = 0;
  ASSERT_EQ(waitpid(holder.pid, &status, 0), holder.pid);
  close(holder.from_child);
  opened.store->Commit();
  EXPECT_EQ(opened.store->Status().fault, StoreFault::None);
  EXPECT_TRUE(log.Contains("is written again"));
  opened.store.reset();
  EXPECT_EQ(host::SqliteStore::Open(path).store->GetInt("flag078"), 1);
}

// A store that can be read but not written still holds the player's save: it opens for
// reading, Continue and the consent outcome load from it, and every save says it cannot land.
TEST(StoreFaults, AStoreThatCannotBeWrittenOpensForReading) {
  struct Case {
    const char* what;
    std::function<void(const std::string&)> block;
  } cases[] = {
      {"read only for the player",
       [](const std::string& p) {
         fs::permissions(p, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
       }},
      {"a full disk from the start", [](const std::string&) {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir dir;
    const std::string path = dir / "store.db";
    {
      auto opened = host::SqliteStore::Open(path);
      ASSERT_NE(opened.store, nullptr);
      opened.store->SetInt("flag078", 1);
      opened.store->SetInt("gd000", 1);
      opened.store->Commit();
    }
    for (const char* side : {"-wal", "-shm"}) fs::remove(path + side);
    c.block(path);
    const bool root = geteuid() == 0;
    if (root) fs::permissions(dir.path(), fs::perms::all);
    std::optional<FileSizeLimit> full;
    if (std::string(c.what).find("disk") != std::string::npos) full.emplace(0);
    host::SqliteStore::Opened opened;
    const bool as_nobody = root && !full;  // as root the file could be written
    if (as_nobody) {
      ASSERT_EQ(seteuid(65534), 0);
    }
    opened = host::SqliteStore::Open(path);
    if (as_nobody) {
      ASSERT_EQ(seteuid(0), 0);
    }
    full.reset();
    ASSERT_NE(opened.store, nullptr) << (opened.problems.empty() ? "" : opened.problems.front());
    ASSERT_EQ(opened.problems.size(), 1U);
    EXPECT_NE(opened.problems[0].find("open for reading only"), std::string::npos) << opened.problems[0];
    EXPECT_EQ(opened.store->GetInt("flag078"), 1);
    EXPECT_EQ(opened.store->GetInt("gd000"), 1);
    host::ErrorLog log;
    log.set_echo(false);
    opened.store->set_log(&log);
    opened.store->SetInt("flag079", 1);
    opened.store->Commit();
    EXPECT_EQ(opened.store->Status().fault, StoreFault::ReadOnly);
    EXPECT_TRUE(opened.store->Status().waiting);
    EXPECT_EQ(opened.store->GetInt("flag079"), 1);
    opened.store.reset();
    fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write);
  }
}

// SQLite opens files beside the store (its journals); any of them that would block it (a
// FIFO) or that it cannot use (a folder, a device) keeps the store closed and untouched.
TEST(StoreFaults, SomethingOddWhereAJournalGoesIsRefusedAndLeftAlone) {
  struct Case {
    const char* side;
    std::function<void(const std::string&)> make;
    const char* reason;
  } cases[] = {
      {"-journal", [](const std::string& p) { mkfifo(p.c_str(), 0600); }, "is not a regular file"},
      {"-wal", [](const std::string& p) { mkfifo(p.c_str(), 0600); }, "is not a regular file"},
      {"-shm", [](const std::string& p) { mkfifo(p.c_str(), 0600); }, "is not a regular file"},
      {"-wal", [](const std::string& p) { fs::create_directory(p); }, "is a folder"},
      {"-journal", [](const std::string& p) { fs::create_symlink("/dev/zero", p); }, "is not a regular file"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.side) + " " + c.reason);
    TempDir dir;
    const std::string path = dir / "store.db";
    SaveOne(path);
    c.make(path + c.side);
    const auto before = fs::file_size(path);
    auto opened = host::SqliteStore::Open(path);
    EXPECT_EQ(opened.store, nullptr);
    ASSERT_EQ(opened.problems.size(), 1U);
    EXPECT_NE(opened.problems[0].find(path + c.side), std::string::npos) << opened.problems[0];
    EXPECT_NE(opened.problems[0].find(c.reason), std::string::npos) << opened.problems[0];
    EXPECT_EQ(fs::file_size(path), before);
    EXPECT_TRUE(fs::exists(fs::symlink_status(path + c.side)));
  }
}

TEST(StoreFaults, ValuesThatAreNotNumbersAreReportedOnce) {
  TempDir dir;
  const std::string path = dir / "store.db";
  SaveOne(path);
  Sql(path, "INSERT INTO kv VALUES ('flag005', 'yes'), ('flag006', x'01'), ('flag007', '1'), ('flag008', 1);");
  auto opened = host::SqliteStore::Open(path);
  ASSERT_NE(opened.store, nullptr);
  ASSERT_EQ(opened.problems.size(), 1U);
  EXPECT_NE(opened.problems[0].find("2 value(s) that are not whole numbers"), std::string::npos) << opened.problems[0];
  EXPECT_NE(opened.problems[0].find("flag005"), std::string::npos);
  EXPECT_EQ(opened.store->GetInt("flag005", -1), 0) << "read as before";
  EXPECT_EQ(opened.store->GetInt("flag007", -1), 1) << "a number written as text is stored as a number";
}

}  // namespace
}  // namespace tobira::testing
