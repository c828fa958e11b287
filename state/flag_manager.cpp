#include "state/flag_manager.h"

#include <algorithm>
#include <string>

#include "host/registry.h"
#include "state/flag_table.h"
#include "state/flags.h"

namespace tobira {

void FlagManager::Awake() {
  if (Instance() == this) engine().Keep(game_object());
  else engine().Destroy(game_object());
}

void FlagManager::ResetFlags() { flags = std::vector<bool>(flags.size(), false); }

void GdManager::Awake() {
  if (Instance() == this) engine().Keep(game_object());
  else engine().Destroy(game_object());
}

void GdManager::ResetFlags() { flags = std::vector<bool>(flags.size(), false); }

namespace {
template <class M>
bool InRange(const M& m, int index, const char* what) {
  if (index >= 0 && static_cast<std::size_t>(index) < m.flags.size()) return true;
  if (auto* e = host::Engine::Current())
    e->log().Error(std::string(what) + " index " + std::to_string(index) + " outside 0.." +
                   std::to_string(m.flags.size() - 1));
  return false;
}
}  // namespace

bool Flag(int index) {
  FlagManager* fm = FlagManager::Instance();
  return fm && InRange(*fm, index, "flag") && fm->flags[static_cast<std::size_t>(index)];
}

bool FlagsHold(const std::vector<int>& set, const std::vector<int>& clear) {
  return std::all_of(set.begin(), set.end(), [](int f) { return Flag(f); }) &&
         std::none_of(clear.begin(), clear.end(), [](int f) { return Flag(f); });
}

void WriteFlag(int index, bool value) {
  FlagManager* fm = FlagManager::Instance();
  if (fm && InRange(*fm, index, "flag")) fm->flags[static_cast<std::size_t>(index)] = value;
}

void SetFlag(int index) { WriteFlag(index, true); }
void ClearFlag(int index) { WriteFlag(index, false); }

bool ConsentFlag(int index) {
  GdManager* gd = GdManager::Instance();
  return gd && InRange(*gd, index, "consent flag") && gd->flags[static_cast<std::size_t>(index)];
}

void WriteConsentFlag(int index, bool value) {
  GdManager* gd = GdManager::Instance();
  if (gd && InRange(*gd, index, "consent flag")) gd->flags[static_cast<std::size_t>(index)] = value;
}

std::string_view FlagMeaning(int index) {
  for (const auto& f : kFlagTable)
    if (f.index == index) return f.meaning;
  return {};
}

void RegisterStateTypes(host::Registry& r) {
  r.Register<FlagManager>("FlagManager");
  r.Register<GdManager>("GdManager");
}

}  // namespace tobira
