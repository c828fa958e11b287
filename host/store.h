// The persistent key-value store of integers. Writes of one frame are committed together
// (step 8 of the frame), so a save lands whole or not at all.
#pragma once

#include <map>
#include <string>
#include <utility>

namespace host {

// Why writes have not reached the device, in the kinds the save notice tells the player.
enum class StoreFault {
  None,      // the last commit landed (or nothing has been written)
  Full,      // the disk is full, or the file may grow no further
  Locked,    // another program holds the store
  ReadOnly,  // the store could only be opened for reading
  Refused,   // the file refuses the game's writes (a table of another shape, a trigger)
  NotKept,   // no file at all: the values live in this run only
};

// How the writes stand after the last commit.
struct CommitStatus {
  unsigned long attempts = 0;           // commits tried with writes waiting; grows with each try
  bool waiting = false;                 // writes that have not landed yet
  StoreFault fault = StoreFault::None;  // why the last try did not land
  std::string why;                      // the store's own words for it, for the log
};

class KeyValueStore {
 public:
  virtual ~KeyValueStore() = default;
  virtual void SetInt(const std::string& key, int value) = 0;
  [[nodiscard]] virtual int GetInt(const std::string& key, int fallback = 0) const = 0;
  [[nodiscard]] virtual bool HasKey(const std::string& key) const = 0;
  // Makes every write since the last commit durable, all of them or none. Never waits for
  // another program: a write that cannot land now waits for the next commit.
  virtual void Commit() = 0;
  [[nodiscard]] virtual CommitStatus Status() const = 0;
};

// A store that lives in memory only: tests and tools, and the fallback when no file can be
// used, where every commit says why nothing is kept beyond the run.
class MemoryStore : public KeyValueStore {
 public:
  MemoryStore() = default;
  explicit MemoryStore(std::string not_kept_because) : not_kept_(std::move(not_kept_because)) {}

  void SetInt(const std::string& key, int value) override {
    values_[key] = value;
    written_ = true;
  }
  [[nodiscard]] int GetInt(const std::string& key, int fallback = 0) const override {
    auto it = values_.find(key);
    return it == values_.end() ? fallback : it->second;
  }
  [[nodiscard]] bool HasKey(const std::string& key) const override { return values_.count(key) != 0; }
  void Commit() override {
    ++commits_;
    if (!written_) return;
    ++status_.attempts;
    written_ = false;
    if (not_kept_.empty()) return;
    status_ = {status_.attempts, true, StoreFault::NotKept, not_kept_};
  }
  [[nodiscard]] CommitStatus Status() const override { return status_; }
  [[nodiscard]] int commits() const { return commits_; }
  [[nodiscard]] const std::map<std::string, int>& values() const { return values_; }

 private:
  std::map<std::string, int> values_;
  std::string not_kept_;
  CommitStatus status_;
  bool written_ = false;
  int commits_ = 0;
};

}  // namespace host
