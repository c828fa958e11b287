// tobira_validate: checks every scene of a content folder and prints each finding with its
// file and line. Exits 0 when there is none, 1 when there are, 2 on misuse.
#include <iostream>
#include <string>

#include "app/startup.h"
#include "tools/validator/content_validator.h"

int main(int argc, char** argv) {
  std::string content = tobira::ContentDir(tobira::Options{});
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--content" && i + 1 < argc) {
      content = argv[++i];
    } else {
      std::cerr << "usage: tobira_validate [--content DIR]\n";
      return arg == "--help" || arg == "-h" ? 0 : 2;
    }
  }
  const auto findings = tobira::tools::ValidateContent(content);
  tobira::tools::PrintFindings(findings, std::cout);
  return findings.empty() ? 0 : 1;
}
