/*
 * Gives the rules access to flags by number, through whichever manager is the current instance.
 * Game and consent flags share the same templated read and write, which look the manager up on
 * every call and check the index before touching its array. Names and meanings come from the
 * constant table instead, so they need no manager.
 */
#include "state/flag_manager.h"

#include <algorithm>
#include <string>

#include "host/registry.h"
#include "state/flag_table.h"
#include "state/flags.h"
#include "state/register.h"

namespace tobira {

namespace {
template <class M>
bool InRange(const M& m, int index, const char* what) {
  // The sign is tested before the cast, since -1 as a size_t would become a huge number.
  if (index >= 0 && static_cast<std::size_t>(index) < m.flags.size()) return true;
  if (auto* e = host::Engine::Current())
    e->log().Error(std::string(what) + " index " + std::to_string(index) + " outside 0.." +
                   std::to_string(m.flags.size() - 1));
  return false;
}

// Flag `index` of manager M; false, logged, when there is no manager or no such flag.
template <class M>
bool Read(int index, const char* what) {
  M* m = M::Instance();
  // The manager is checked first, because InRange dereferences it.
  return m && InRange(*m, index, what) && m->flags[static_cast<std::size_t>(index)];
}

template <class M>
void Write(int index, bool value, const char* what) {
  M* m = M::Instance();
  if (m && InRange(*m, index, what)) m->flags[static_cast<std::size_t>(index)] = value;
}
}  // namespace

bool Flag(int index) { return Read<FlagManager>(index, "flag"); }

// Two empty lists hold. An index out of range reads as false, so it fails in `set` but passes in
// `clear`.
bool FlagsHold(const std::vector<int>& set, const std::vector<int>& clear) {
  return std::all_of(set.begin(), set.end(), [](int f) { return Flag(f); }) &&
         std::none_of(clear.begin(), clear.end(), [](int f) { return Flag(f); });
}

void WriteFlag(int index, bool value) { Write<FlagManager>(index, value, "flag"); }

void SetFlag(int index) { WriteFlag(index, true); }
void ClearFlag(int index) { WriteFlag(index, false); }

bool ConsentFlag(int index) { return Read<GdManager>(index, "consent flag"); }

void WriteConsentFlag(int index, bool value) { Write<GdManager>(index, value, "consent flag"); }

namespace {
const FlagInfo* FindFlag(int index) {
  for (const auto& f : kFlagTable)
    if (f.index == index) return &f;
  // A free index gives null, which both callers turn into an empty view.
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
