// The whole state of a game in progress: 256 flags, read and written by every rule,
// and the two consent flags. Both managers survive scene loads; a later copy removes
// its whole object.
#pragma once

#include <vector>

#include "state/flags.h"
#include "state/persistent_singleton.h"

namespace tobira {

// A kept manager holding `count` flags; `M` is the manager itself.
template <class M, int count>
class FlagArray : public PersistentSingleton<M> {
 public:
  static constexpr int kCount = count;

  std::vector<bool> flags = std::vector<bool>(kCount, false);

  // The first copy is kept across scene loads; a later one removes its whole object.
  void Awake() override {
    if (M::Instance() == this)
      this->engine().Keep(this->game_object());
    else
      this->engine().Destroy(this->game_object());
  }
  // A new array of the same length, all false (new game, continue).
  void ResetFlags() { flags = std::vector<bool>(flags.size(), false); }
};

class FlagManager : public FlagArray<FlagManager, kFlagCount> {
 public:
  static constexpr const char* kTypeName = "FlagManager";
};

class GdManager : public FlagArray<GdManager, kConsentFlagCount> {
 public:
  static constexpr const char* kTypeName = "GdManager";
};

}  // namespace tobira
