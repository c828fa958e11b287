// The persistent key-value store on SQLite: one table of integers under string keys in
// store.db of the player's data folder. Writes wait in memory until Commit, which lands
// them in one transaction, so a save survives a kill whole or not at all.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "host/store.h"

struct sqlite3;
struct sqlite3_stmt;

namespace host {

class ErrorLog;

class SqliteStore : public KeyValueStore {
 public:
  // What opening found: the store, and lines for the error log (a bad file moved aside, or
  // why no file could be used).
  struct Opened {
    std::unique_ptr<SqliteStore> store;  // empty only when no file could be used at all
    std::vector<std::string> problems;
  };
  // Opens (or creates) the store at `path`. A file that opens but is not a valid store is
  // moved aside under a new name, never deleted or overwritten, and an empty store takes its
  // place. A file that can be read but not written (read-only for this user, a full disk) is
  // opened for reading only: its save still loads, and every commit says it cannot land. A
  // file that cannot be opened at all (no permission, a folder in its place, a FIFO or
  // device beside it as its journal) is left exactly as it is: no store, and the reason in
  // `problems`. Another program holding the file is waited for up to `busy_ms` while
  // opening; a commit never waits for it.
  static constexpr int kDefaultBusyMs = 3000;
  static Opened Open(const std::string& path, int busy_ms = kDefaultBusyMs);

  ~SqliteStore() override;
  SqliteStore(const SqliteStore&) = delete;
  SqliteStore& operator=(const SqliteStore&) = delete;

  void SetInt(const std::string& key, int value) override;
  [[nodiscard]] int GetInt(const std::string& key, int fallback = 0) const override;
  [[nodiscard]] bool HasKey(const std::string& key) const override;
  // One transaction for every write since the last commit; nothing to do when none waits.
  // A failed commit keeps the writes waiting for the next one and says so once (naming the
  // program that holds the store, when the system says which).
  void Commit() override;
  [[nodiscard]] CommitStatus Status() const override { return status_; }
  [[nodiscard]] bool read_only() const { return !read_only_why_.empty(); }

  [[nodiscard]] const std::string& path() const { return path_; }
  // Where a failed commit is reported (the engine's error log); stderr until set.
  void set_log(ErrorLog* log) { log_ = log; }

 private:
  SqliteStore(sqlite3* db, std::string path, std::map<std::string, int> values, std::string read_only_why);
  void Report(const std::string& line) const;

  sqlite3* db_;
  sqlite3_stmt* upsert_ = nullptr;
  std::string path_;
  std::map<std::string, int> committed_;
  std::map<std::string, int> pending_;
  ErrorLog* log_ = nullptr;
  std::string read_only_why_;  // empty when the store can be written
  CommitStatus status_;
};

// Where the store lives: `data_dir` when given, else $XDG_DATA_HOME/tobira, else
// ~/.local/share/tobira. Nothing when no folder can be named (no HOME).
std::optional<std::string> DataDir(const std::optional<std::string>& data_dir);
inline constexpr const char* kStoreFileName = "store.db";

}  // namespace host
