// tobira_names: writes docs/names.md from the game's registry and flag table, or checks that
// the committed one is current. Exits 0 when written or current, 1 when not, 2 on misuse.
#include <fstream>
#include <iostream>
#include <string>

#include "app/game_registry.h"
#include "host/registry.h"
#include "tools/names/names_doc.h"

int main(int argc, char** argv) {
  const std::string usage = "usage: tobira_names [--write FILE | --check FILE]  (no option: the doc on stdout)\n";
  if (argc != 1 && argc != 3) {
    std::cerr << usage;
    return 2;
  }
  const host::Registry& registry = tobira::GameRegistry();
  if (const auto missing = tobira::tools::MissingMeanings(registry); !missing.empty()) {
    std::cerr << "tobira_names: registered without a meaning:\n";
    for (const auto& m : missing) std::cerr << "  " << m << "\n";
    return 1;
  }
  if (argc == 1) {
    std::cout << tobira::tools::NamesDoc(registry);
    return 0;
  }
  const std::string option = argv[1], path = argv[2];
  if (option == "--check") {
    if (const auto problem = tobira::tools::CheckNamesDoc(registry, path)) {
      std::cerr << *problem << "\n";
      return 1;
    }
    return 0;
  }
  if (option != "--write") {
    std::cerr << usage;
    return 2;
  }
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << tobira::tools::NamesDoc(registry);
  out.close();
  if (!out) {
    std::cerr << "tobira_names: could not write " << path << "\n";
    return 1;
  }
  return 0;
}
