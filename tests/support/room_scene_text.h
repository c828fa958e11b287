// Pieces of scene text for small rooms built in tests and benchmarks, written one way: the
// component field lists that name numbered objects (Waku1: Waku1 ... Waku10: Waku10) and the
// room's polling components with every field wired.
#pragma once

#include <initializer_list>
#include <string>

namespace tobira::testing {

// The indent of a component's fields under "objects: - components: - Type:".
inline constexpr const char* kFieldIndent = "          ";

// One field line per n in 1..count: "<field>n: <object>n".
inline std::string NumberedFields(const std::string& field, const std::string& object, int count) {
  std::string s;
  for (int n = 1; n <= count; ++n)
    s += kFieldIndent + field + std::to_string(n) + ": " + object + std::to_string(n) + "\n";
  return s;
}

// One field line per name, each naming the object of the same name.
inline std::string SameNamedFields(std::initializer_list<const char*> names) {
  std::string s;
  for (const char* name : names) s += kFieldIndent + std::string(name) + ": " + name + "\n";
  return s;
}

// IconShowDel (item n shows Icon n), ItemIcon (the icons' state pictures) and ImageDel
// (the scenery Kesi1..Kesi9), as components of the object above them.
inline std::string RoomPollingComponents() {
  return "      - IconShowDel:\n" + NumberedFields("Item", "Icon", 10) + "      - ItemIcon:\n" +
         SameNamedFields({"Icon1_1", "Icon1_2", "Icon2_1", "Icon2_2", "Icon4_1", "Icon7_1", "Icon9_1", "Icon10_1"}) +
         "      - ImageDel:\n" + NumberedFields("Kesi", "Kesi", 9);
}

}  // namespace tobira::testing
