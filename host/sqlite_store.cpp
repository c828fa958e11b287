#include "host/sqlite_store.h"

#include <sqlite3.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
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
  long odd_values = 0;  // values that are not integers
  std::string first_odd_key;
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

// A file: address for SQLite, the path's bytes outside the plain ones percent-encoded.
std::string FileUri(const std::string& path, const char* query) {
  static const char kHex[] = "0123456789ABCDEF";
  std::string uri = "file:";
  for (unsigned char c : path) {
    if (std::isalnum(c) || c == '/' || c == '.' || c == '-' || c == '_') {
      uri.push_back(static_cast<char>(c));
    } else {
      uri.push_back('%');
      uri.push_back(kHex[c >> 4]);
      uri.push_back(kHex[c & 15]);
    }
  }
  return uri + "?" + query;
}

enum class Mode { Write, Read, ReadSnapshot };

// Opens the file, checks that it is a sound store and reads every value. `Read` opens it
// for reading only; `ReadSnapshot` also when its journal files cannot be made beside it
// (a folder the player may not write to), reading the file as it stands.
Attempt TryOpen(const std::string& path, int busy_ms, Mode mode) {
  Attempt a;
  int rc = mode == Mode::Write
               ? sqlite3_open_v2(path.c_str(), &a.db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr)
           : mode == Mode::Read ? sqlite3_open_v2(path.c_str(), &a.db, SQLITE_OPEN_READONLY, nullptr)
                                : sqlite3_open_v2(FileUri(path, "immutable=1").c_str(), &a.db,
                                                  SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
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

  if (mode == Mode::Write) {
    char* err = nullptr;
    rc = sqlite3_exec(a.db, kSetup, nullptr, nullptr, &err);
    if (rc != SQLITE_OK) {
      std::string msg = err ? err : sqlite3_errstr(rc);
      sqlite3_free(err);
      return Fail(a, rc, msg);
    }
  }

  sqlite3_stmt* all = nullptr;
  rc = sqlite3_prepare_v2(a.db, "SELECT key, value FROM kv", -1, &all, nullptr);
  // A database whose kv table has another shape is another program's file.
  if (rc != SQLITE_OK) return Fail(a, SQLITE_FORMAT, sqlite3_errmsg(a.db));
  while ((rc = sqlite3_step(all)) == SQLITE_ROW) {
    const auto* key = reinterpret_cast<const char*>(sqlite3_column_text(all, 0));
    if (!key) continue;
    if (sqlite3_column_type(all, 1) != SQLITE_INTEGER && a.odd_values++ == 0) a.first_odd_key = key;
    a.values[key] = ClampToInt(sqlite3_column_int64(all, 1));
  }
  sqlite3_finalize(all);
  if (rc != SQLITE_DONE) return Fail(a, rc, sqlite3_errmsg(a.db));
  // From here on nothing waits for another program: a commit that finds the store held
  // fails at once and is tried again with the next frame.
  sqlite3_busy_timeout(a.db, 0);
  return a;
}

// Failures of a file that opened and failed its check: damaged, or another program's file.
// Anything else (permissions, a read-only folder, a full disk, another program holding it)
// says nothing about the save inside, which stays where it is.
bool IsDamagedFile(int code) { return code == SQLITE_NOTADB || code == SQLITE_CORRUPT || code == SQLITE_FORMAT; }

// What a file at `path` allows before SQLite tries it.
struct Usable {
  enum { Yes, ReadOnly, No } verdict = Yes;
  std::string why;  // for ReadOnly and No
};

// Why something at `path` cannot be opened by SQLite: a folder, or anything but a regular
// file (a FIFO, which would block forever, or a device). Nothing when the path is free.
std::optional<std::string> NotAFile(const std::string& path) {
  std::error_code ec;
  const fs::file_status st = fs::status(path, ec);
  if (st.type() == fs::file_type::not_found) return std::nullopt;
  if (ec) return ec.message();
  if (st.type() == fs::file_type::directory) return "it is a folder";
  if (st.type() != fs::file_type::regular) return "it is not a regular file";
  return std::nullopt;
}

// Whether the store file and each side file SQLite may open beside it can be used: every
// one of them a regular file (or absent), the store readable and writable by this program.
Usable CheckFiles(const std::string& path) {
  if (auto why = NotAFile(path)) return {Usable::No, *why};
  for (const char* side : {"-journal", "-wal", "-shm"})
    if (auto why = NotAFile(path + side))
      return {Usable::No, "its side file " + path + side + " is in the way: " + *why};
  std::error_code ec;
  if (!fs::exists(path, ec)) return {};
  int fd = ::open(path.c_str(), O_RDWR | O_CLOEXEC | O_NONBLOCK);
  if (fd >= 0) {
    ::close(fd);
    return {};
  }
  const std::string why = std::strerror(errno);
  fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return {Usable::No, why};
  ::close(fd);
  return {Usable::ReadOnly, why};
}

// Which other process holds a lock on the store, as the system's lock table tells it:
// "process 1234 (name)", or nothing when it does not say (or the holder is this process).
std::optional<std::string> LockHolder(const std::string& path) {
  std::set<unsigned long long> inodes;
  for (const std::string& file : {path + "-shm", path, path + "-wal", path + "-journal"}) {
    struct stat st {};
    if (::stat(file.c_str(), &st) == 0) inodes.insert(static_cast<unsigned long long>(st.st_ino));
  }
  std::ifstream locks("/proc/locks");
  for (std::string line; std::getline(locks, line);) {
    // "1: POSIX  ADVISORY  WRITE 1234 08:01:5678 120 120"; lines with "->" are waiters.
    std::istringstream in(line);
    std::string id, kind, mode, access, where;
    long pid = 0;
    if (!(in >> id >> kind) || kind == "->" || !(in >> mode >> access >> pid >> where)) continue;
    const auto colon = where.rfind(':');
    if (access != "WRITE" || pid <= 0 || pid == ::getpid() || colon == std::string::npos) continue;
    if (!inodes.count(std::strtoull(where.c_str() + colon + 1, nullptr, 10))) continue;
    std::string name;
    std::getline(std::ifstream("/proc/" + std::to_string(pid) + "/comm"), name);
    return "process " + std::to_string(pid) + (name.empty() ? "" : " (" + name + ")");
  }
  return std::nullopt;
}

// The fault a failed write stands for; `sys_errno` is the system's own error, if any.
StoreFault FaultOf(int code, int sys_errno) {
  if (code == SQLITE_BUSY || code == SQLITE_LOCKED) return StoreFault::Locked;
  if (code == SQLITE_FULL || sys_errno == ENOSPC || sys_errno == EFBIG || sys_errno == EDQUOT) return StoreFault::Full;
  if (code == SQLITE_READONLY || code == SQLITE_PERM || sys_errno == EROFS || sys_errno == EACCES)
    return StoreFault::ReadOnly;
  return StoreFault::Refused;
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

  const Usable usable = CheckFiles(path);
  if (usable.verdict == Usable::No) {
    out.problems.push_back(NotKept(path, usable.why));
    return out;
  }
  std::string read_only_why = usable.verdict == Usable::ReadOnly ? usable.why : "";
  Attempt a = TryOpen(path, busy_ms, read_only_why.empty() ? Mode::Write : Mode::Read);
  if (!a.db && IsDamagedFile(a.code) && fs::exists(path, ec)) {
    std::string aside, why;
    if (MoveAside(path, &aside, &why)) {
      out.problems.push_back("the store " + path + " is not a valid save file (" + a.message + "); it was moved to " +
                             aside + " and the game starts with an empty store");
      read_only_why.clear();
      a = TryOpen(path, busy_ms, Mode::Write);
    } else {
      out.problems.push_back("the store " + path + " is not a valid save file (" + a.message +
                             ") and cannot be moved aside (" + why + "); progress will not be kept after this run");
      return out;
    }
  }
  // A store that is there but cannot be written (a disk full from the start) still holds
  // the player's save: it is read, and saving says it cannot land.
  if (!a.db && !IsDamagedFile(a.code) && fs::exists(path, ec)) {
    const std::string why = read_only_why.empty() ? a.message : read_only_why;
    Attempt r = TryOpen(path, busy_ms, Mode::Read);
    if (!r.db && !IsDamagedFile(r.code)) r = TryOpen(path, busy_ms, Mode::ReadSnapshot);
    if (r.db) {
      a = std::move(r);
      read_only_why = why;
    }
  }
  if (!a.db) {
    out.problems.push_back(NotKept(path, read_only_why.empty() ? a.message : read_only_why));
    return out;
  }
  if (!read_only_why.empty())
    out.problems.push_back("the store " + path + " cannot be written (" + read_only_why +
                           "); it is open for reading only: the saved game loads, saving does not");
  if (a.odd_values > 0)
    out.problems.push_back("the store " + path + " holds " + std::to_string(a.odd_values) +
                           " value(s) that are not whole numbers (the first under \"" + a.first_odd_key +
                           "\"); each reads as the number it starts with, else 0");
  out.store.reset(new SqliteStore(a.db, path, std::move(a.values), read_only_why));
  return out;
}

SqliteStore::SqliteStore(sqlite3* db, std::string path, std::map<std::string, int> values, std::string read_only_why)
    : db_(db), path_(std::move(path)), committed_(std::move(values)), read_only_why_(std::move(read_only_why)) {
  if (read_only_why_.empty()) sqlite3_prepare_v3(db_, kUpsert, -1, SQLITE_PREPARE_PERSISTENT, &upsert_, nullptr);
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

void SqliteStore::Report(const std::string& line) const {
  if (log_)
    log_->Error(line);
  else
    std::fprintf(stderr, "tobira: %s\n", line.c_str());
}

void SqliteStore::Commit() {
  if (pending_.empty()) return;
  ++status_.attempts;
  StoreFault fault = StoreFault::None;
  std::string why;
  if (read_only()) {
    fault = StoreFault::ReadOnly;
    why = "it is open for reading only (" + read_only_why_ + ")";
  } else if (!upsert_) {
    fault = StoreFault::Refused;
    why = std::string("its table does not take the game's writes: ") + sqlite3_errmsg(db_);
  } else {
    errno = 0;
    int rc = sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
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
      // SQLite keeps the system's error only for some failures; a write cut short by a
      // full disk is seen in errno itself, as the failing call left it.
      const int sys_errno = sqlite3_system_errno(db_) != 0 ? sqlite3_system_errno(db_) : errno;
      fault = FaultOf(rc, sys_errno);
      why = sqlite3_errmsg(db_);
      if (sys_errno != 0) why += std::string(" (") + std::strerror(sys_errno) + ")";
      if (fault == StoreFault::Locked) why = "it is locked by " + LockHolder(path_).value_or("another program");
      if (sqlite3_get_autocommit(db_) == 0) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    }
  }
  if (fault != StoreFault::None) {
    // Said once for each kind of fault, not every frame.
    if (fault != status_.fault)
      Report("cannot write the store " + path_ + ": " + why + "; the writes wait for the next frame");
    status_ = {status_.attempts, true, fault, why};
    return;
  }
  for (auto& [key, value] : pending_) committed_[key] = value;
  pending_.clear();
  if (status_.fault != StoreFault::None) Report("the store " + path_ + " is written again");
  status_ = {status_.attempts, false, StoreFault::None, {}};
}

std::optional<std::string> DataDir(const std::optional<std::string>& data_dir) {
  if (data_dir && !data_dir->empty()) return *data_dir;
  // XDG: a relative XDG_DATA_HOME is invalid and is ignored.
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && xdg[0] == '/') return std::string(xdg) + "/tobira";
  if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/.local/share/tobira";
  return std::nullopt;
}

}  // namespace host
