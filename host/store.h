// The persistent key-value store of integers. Writes of one frame are committed together
// (step 8 of the frame), so a save lands whole or not at all.
#pragma once

#include <map>
#include <string>

namespace host {

class KeyValueStore {
 public:
  virtual ~KeyValueStore() = default;
  virtual void SetInt(const std::string& key, int value) = 0;
  [[nodiscard]] virtual int GetInt(const std::string& key, int fallback = 0) const = 0;
  [[nodiscard]] virtual bool HasKey(const std::string& key) const = 0;
  // Makes every write since the last commit durable, all of them or none.
  virtual void Commit() = 0;
};

// A store that lives in memory only: tests, tools, and the fallback when no file can be used.
class MemoryStore : public KeyValueStore {
 public:
  void SetInt(const std::string& key, int value) override { values_[key] = value; }
  [[nodiscard]] int GetInt(const std::string& key, int fallback = 0) const override {
    auto it = values_.find(key);
    return it == values_.end() ? fallback : it->second;
  }
  [[nodiscard]] bool HasKey(const std::string& key) const override { return values_.count(key) != 0; }
  void Commit() override { ++commits_; }
  [[nodiscard]] int commits() const { return commits_; }
  [[nodiscard]] const std::map<std::string, int>& values() const { return values_; }

 private:
  std::map<std::string, int> values_;
  int commits_ = 0;
};

}  // namespace host
