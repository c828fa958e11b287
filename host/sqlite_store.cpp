#include "host/sqlite_store.h"

#include <sqlite3.h>

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <system_error>

#include "host/log.h"

namespace host {

namespace fs = std::filesystem;

namespace {

// The journal lives in a write-ahead log; FULL syncs it at every commit, so a committed
// frame survives a kill of the process and a power cut alike.
constexpr const char* kSetup =
    "PRAGMA journal_mode=WAL;"
    "PRAGMA synchronous=FULL;"
    "CREATE TABLE IF NOT EXISTS kv (key TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL) WITHOUT ROWID;";
constexpr const char* kUpsert =
    "INSERT INTO kv (key, value) VALUES (?1, ?2) ON CONFLICT (key) DO UPDATE SET value = excluded.value";

struct Attempt {
  sqlite3* db = nullptr;
  std::map<std::string, int> values;
  int code = SQLITE_OK;  // the failing result code, SQLITE_OK on success
  std::string message;
};

int ClampToInt(sqlite3_int64 v) {
  if (v > INT_MAX) return INT_MAX;
  if (v < INT_MIN) return INT_MIN;
  return static_cast<int>(v);
}

// Closes the half-open database and records why; the message is taken before the close.
Attempt Fail(Attempt& a, int code, std::string message) {
  if (a.db) sqlite3_close(a.db);
  a.db = nullptr;
  a.code = code;
  a.message = std::move(message);
  return std::move(a);
}

// Opens the file, checks that it is a sound store and reads every value.
Attempt TryOpen(const std::string& path, int busy_ms) {
  Attempt a;
  int rc = sqlite3_open_v2(path.c_str(), &a.db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  if (rc != SQLITE_OK) return Fail(a, rc, a.db ? sqlite3_errmsg(a.db) : sqlite3_errstr(rc));
  sqlite3_extended_result_codes(a.db, 0);
  sqlite3_busy_timeout(a.db, busy_ms);

  // The check before any write: a damaged file must be kept as it is.
  sqlite3_stmt* check = nullptr;
  rc = sqlite3_prepare_v2(a.db, "PRAGMA quick_check", -1, &check, nullptr);
  if (rc != SQLITE_OK) return Fail(a, rc, sqlite3_errmsg(a.db));
  std::string verdict;
  while ((rc = sqlite3_step(check)) == SQLITE_ROW) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(check, 0));
    if (verdict.empty() && text) verdict = text;
  }
  sqlite3_finalize(check);
  if (rc != SQLITE_DONE) return Fail(a, rc, sqlite3_errmsg(a.db));
  if (verdict != "ok") return Fail(a, SQLITE_CORRUPT, "integrity check: " + verdict);

  char* err = nullptr;
  rc = sqlite3_exec(a.db, kSetup, nullptr, nullptr, &err);
  if (rc != SQLITE_OK) {
    std::string msg = err ? err : sqlite3_errstr(rc);
    sqlite3_free(err);
    return Fail(a, rc, msg);
  }

  sqlite3_stmt* all = nullptr;
  rc = sqlite3_prepare_v2(a.db, "SELECT key, value FROM kv", -1, &all, nullptr);
  // A database whose kv table has another shape is another program's file.
  if (rc != SQLITE_OK) return Fail(a, SQLITE_FORMAT, sqlite3_errmsg(a.db));
  while ((rc = sqlite3_step(all)) == SQLITE_ROW) {
    const auto* key = reinterpret_cast<const char*>(sqlite3_column_text(all, 0));
    if (key) a.values[key] = ClampToInt(sqlite3_column_int64(all, 1));
  }
  sqlite3_finalize(all);
  if (rc != SQLITE_DONE) return Fail(a, rc, sqlite3_errmsg(a.db));
  return a;
}

// Failures of a file that opened and failed its check: damaged, or another program's file.
// Anything else (permissions, a read-only folder, a full disk, another program holding it)
// says nothing about the save inside, which stays where it is.
bool IsDamagedFile(int code) { return code == SQLITE_NOTADB || code == SQLITE_CORRUPT || code == SQLITE_FORMAT; }

// Why a file at `path` cannot be used as the store before SQLite tries it: not a regular file
// (a folder, a FIFO, which would block), or not readable and writable by this program.
// Nothing when the path is free (the store is created there) or the file can be opened.
std::optional<std::string> WhyUnusable(const std::string& path) {
  std::error_code ec;
  const fs::file_status st = fs::status(path, ec);
  if (st.type() == fs::file_type::not_found) return std::nullopt;
  if (ec) return ec.message();
  if (st.type() == fs::file_type::directory) return "it is a folder";
  if (st.type() != fs::file_type::regular) return "it is not a regular file";
  const int fd = ::open(path.c_str(), O_RDWR | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return std::string(std::strerror(errno));
  ::close(fd);
  return std::nullopt;
}

std::string NotKept(const std::string& path, const std::string& why) {
  return "cannot open the store " + path + ": " + why +
         "; the file is left as it is, and progress will not be kept after this run";
}

std::string Timestamp() {
  const std::time_t now = std::time(nullptr);
  std::tm tm{};
  localtime_r(&now, &tm);
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &tm);
  return buf;
}

// A name beside `path` that nothing uses yet, e.g. store.db.corrupt-20261223-101500(-2).
std::string FreeAsideName(const std::string& path) {
  const std::string base = path + ".corrupt-" + Timestamp();
  std::string name = base;
  std::error_code ec;
  for (int n = 2; fs::exists(name, ec) || fs::exists(name + "-wal", ec); ++n) name = base + "-" + std::to_string(n);
  return name;
}

// Moves the store file and its journal files aside together; false when the file stays.
bool MoveAside(const std::string& path, std::string* aside, std::string* why) {
  *aside = FreeAsideName(path);
  std::error_code ec;
  fs::rename(path, *aside, ec);
  if (ec) {
    *why = ec.message();
    return false;
  }
  for (const char* side : {"-wal", "-shm", "-journal"}) {
    std::error_code side_ec;
    if (fs::exists(path + side, side_ec)) fs::rename(path + side, *aside + side, side_ec);
  }
  return true;
}

}  // namespace

SqliteStore::Opened SqliteStore::Open(const std::string& path, int busy_ms) {
  Opened out;
  std::error_code ec;
  const fs::path folder = fs::path(path).parent_path();
  if (!folder.empty()) fs::create_directories(folder, ec);
  if (ec) {
    out.problems.push_back("cannot create the save folder " + folder.string() + ": " + ec.message() +
                           "; progress will not be kept after this run");
    return out;
  }

  if (auto why = WhyUnusable(path)) {
    out.problems.push_back(NotKept(path, *why));
    return out;
  }
  Attempt a = TryOpen(path, busy_ms);
  if (!a.db && IsDamagedFile(a.code) && fs::exists(path, ec)) {
    std::string aside, why;
    if (MoveAside(path, &aside, &why)) {
      out.problems.push_back("the store " + path + " is not a valid save file (" + a.message + "); it was moved to " +
                             aside + " and the game starts with an empty store");
      a = TryOpen(path, busy_ms);
    } else {
      out.problems.push_back("the store " + path + " is not a valid save file (" + a.message +
                             ") and cannot be moved aside (" + why + "); progress will not be kept after this run");
      return out;
    }
  }
  if (!a.db) {
    out.problems.push_back(NotKept(path, a.message));
    return out;
  }
  out.store.reset(new SqliteStore(a.db, path, std::move(a.values)));
  return out;
}

SqliteStore::SqliteStore(sqlite3* db, std::string path, std::map<std::string, int> values)
    : db_(db), path_(std::move(path)), committed_(std::move(values)) {
  sqlite3_prepare_v3(db_, kUpsert, -1, SQLITE_PREPARE_PERSISTENT, &upsert_, nullptr);
}

SqliteStore::~SqliteStore() {
  sqlite3_finalize(upsert_);
  sqlite3_close(db_);
}

void SqliteStore::SetInt(const std::string& key, int value) { pending_[key] = value; }

int SqliteStore::GetInt(const std::string& key, int fallback) const {
  if (auto it = pending_.find(key); it != pending_.end()) return it->second;
  if (auto it = committed_.find(key); it != committed_.end()) return it->second;
  return fallback;
}

bool SqliteStore::HasKey(const std::string& key) const { return pending_.count(key) || committed_.count(key); }

void SqliteStore::Commit() {
  if (pending_.empty()) return;
  int rc = upsert_ ? sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) : SQLITE_ERROR;
  for (auto it = pending_.begin(); rc == SQLITE_OK && it != pending_.end(); ++it) {
    // Keys travel as bound parameters; no key ever becomes part of the SQL text.
    sqlite3_bind_text(upsert_, 1, it->first.data(), static_cast<int>(it->first.size()), SQLITE_STATIC);
    sqlite3_bind_int(upsert_, 2, it->second);
    rc = sqlite3_step(upsert_) == SQLITE_DONE ? SQLITE_OK : sqlite3_errcode(db_);
    sqlite3_reset(upsert_);
    sqlite3_clear_bindings(upsert_);
  }
  if (rc == SQLITE_OK) rc = sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr);
  if (rc != SQLITE_OK) {
    const std::string why = upsert_ ? sqlite3_errmsg(db_) : "the store could not prepare its statement";
    if (sqlite3_get_autocommit(db_) == 0) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    if (!commit_failing_) {
      const std::string line = "cannot write the store " + path_ + ": " + why + "; the writes wait for the next frame";
      if (log_)
        log_->Error(line);
      else
        std::fprintf(stderr, "tobira: %s\n", line.c_str());
    }
    commit_failing_ = true;
    return;
  }
  for (auto& [key, value] : pending_) committed_[key] = value;
  pending_.clear();
  if (commit_failing_ && log_) log_->Error("the store " + path_ + " is written again");
  commit_failing_ = false;
}

std::optional<std::string> DataDir(const std::optional<std::string>& data_dir) {
  if (data_dir && !data_dir->empty()) return *data_dir;
  // XDG: a relative XDG_DATA_HOME is invalid and is ignored.
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && xdg[0] == '/') return std::string(xdg) + "/tobira";
  if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/.local/share/tobira";
  return std::nullopt;
}

}  // namespace host
