/*
 * Looks up component types, operations and fields, and suggests close names for an unknown one.
 * Types are found by name or by C++ type; the first map owns the records and the second points
 * into them. A failed lookup gives null, so callers must test the result.
 */
#include "host/registry.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

namespace host {

const OpInfo* TypeInfo::FindOp(const std::string& op) const {
  for (const auto& o : ops)
    if (o.name == op) return &o;
  return nullptr;
}

const FieldInfo* TypeInfo::FindField(const std::string& field) const {
  for (const auto& f : fields)
    if (f.name == field) return &f;
  return nullptr;
}

const TypeInfo* Registry::Find(const std::string& name) const {
  auto it = types_.find(name);
  return it == types_.end() ? nullptr : it->second.get();
}

const TypeInfo* Registry::Find(std::type_index t) const {
  auto it = by_cpp_.find(t);
  return it == by_cpp_.end() ? nullptr : it->second;
}

std::vector<const TypeInfo*> Registry::All() const {
  std::vector<const TypeInfo*> out;
  out.reserve(types_.size());
  for (const auto& [_, t] : types_) out.push_back(t.get());
  return out;
}

namespace {
// Edit distance by insertions, deletions and substitutions, keeping just two rows of the table.
// "STAGE12" and "STAGE13" are 1 apart.
std::size_t Distance(const std::string& a, const std::string& b) {
  std::vector<std::size_t> prev(b.size() + 1), cur(b.size() + 1);
  for (std::size_t j = 0; j <= b.size(); ++j) prev[j] = j;
  for (std::size_t i = 1; i <= a.size(); ++i) {
    cur[0] = i;
    for (std::size_t j = 1; j <= b.size(); ++j) {
      const std::size_t sub = prev[j - 1] + (a[i - 1] == b[j - 1] ? 0 : 1);
      cur[j] = std::min({prev[j] + 1, cur[j - 1] + 1, sub});
    }
    std::swap(prev, cur);
  }
  // The swap left the last finished row in prev. With an empty a it is still the first row, giving
  // b's length.
  return prev[b.size()];
}
long TrailingNumber(const std::string& s) {
  std::size_t i = s.size();
  while (i > 0 && std::isdigit(static_cast<unsigned char>(s[i - 1]))) --i;
  // Nine digits fit even a 32-bit long, so stol cannot overflow. "STAGE007" gives 7; no digits or
  // too many give -1.
  if (i == s.size() || s.size() - i > 9) return -1;
  return std::stol(s.substr(i));
}
}  // namespace

std::vector<std::string> Registry::Nearest(const std::string& name, const std::vector<std::string>& known,
                                           std::size_t count) {
  // Fewest edits first; among equals the longest shared start, then (for numbered
  // families such as STAGE001..STAGE125) the closest number.
  struct Scored {
    std::size_t distance, prefix;
    long number_gap;
    const std::string* name;
  };
  const long wanted = TrailingNumber(name);
  std::vector<Scored> scored;
  scored.reserve(known.size());
  for (const auto& k : known) {
    std::size_t prefix = 0;
    while (prefix < k.size() && prefix < name.size() && k[prefix] == name[prefix]) ++prefix;
    const long n = TrailingNumber(k);
    // The gap counts only when both names end in a number. For STAGE126, both STAGE121 and
    // STAGE125 are one edit away with equal prefixes, so the gaps 5 and 1 put STAGE125 first.
    scored.push_back({Distance(name, k), prefix, wanted >= 0 && n >= 0 ? std::labs(n - wanted) : 0, &k});
  }
  std::stable_sort(scored.begin(), scored.end(), [](const Scored& a, const Scored& b) {
    if (a.distance != b.distance) return a.distance < b.distance;
    if (a.prefix != b.prefix) return a.prefix > b.prefix;
    return a.number_gap < b.number_gap;
  });
  std::vector<std::string> out;
  for (std::size_t i = 0; i < scored.size() && i < count; ++i) out.push_back(*scored[i].name);
  return out;
}

}  // namespace host
