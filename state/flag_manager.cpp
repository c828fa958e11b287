#include "state/flag_manager.h"

#include <algorithm>
#include <string>

#include "host/registry.h"
#include "state/flag_table.h"
#include "state/flags.h"
#include "state/register.h"

namespace tobira {

void FlagManager::Awake() {
  if (Instance() == this) engine().Keep(gameObject());
  else engine().Destroy(gameObject());
}

void FlagManager::ResetFlags() { flags = std::vector<bool>(flags.size(), false); }

void GdManager::Awake() {
  if (Instance() == this) engine().Keep(gameObject());
  else engine().Destroy(gameObject());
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

namespace {
const FlagInfo* FindFlag(int index) {
  for (const auto& f : kFlagTable)
    if (f.index == index) return &f;
  return nullptr;
}
}  // namespace

std::string_view FlagMeaning(int index) {
  const FlagInfo* f = FindFlag(index);
  return f ? f->meaning : std::string_view();
}

std::string_view FlagName(int index) {
  const FlagInfo* f = FindFlag(index);
  return f ? f->name : std::string_view();
}

void RegisterStateTypes(host::Registry& r) {
  r.Register<FlagManager>("FlagManager", "the 256 flags of the game in progress; kept across scenes");
  r.Register<GdManager>("GdManager", "the two consent flags; kept across scenes");
}

}  // namespace tobira
