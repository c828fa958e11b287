// The whole state of a game in progress: 256 flags, read and written by every rule,
// and the two consent flags. Both managers survive scene loads; a later copy removes
// its whole object.
#pragma once

#include <vector>

#include "state/flags.h"
#include "state/persistent_singleton.h"

namespace tobira {

class FlagManager : public PersistentSingleton<FlagManager> {
 public:
  static constexpr const char* kTypeName = "FlagManager";
  static constexpr int kCount = kFlagCount;

  std::vector<bool> flags = std::vector<bool>(kCount, false);

  void Awake() override;
  // A new array of the same length, all false (new game, continue).
  void ResetFlags();
};

class GdManager : public PersistentSingleton<GdManager> {
 public:
  static constexpr const char* kTypeName = "GdManager";
  static constexpr int kCount = kConsentFlagCount;

  std::vector<bool> flags = std::vector<bool>(kCount, false);

  void Awake() override;
  void ResetFlags();
};

}  // namespace tobira
