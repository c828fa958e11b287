// The content validator: reads every scene file of a content folder and loads each scene
// through the registry, as the game does, and reports every fault it finds with file and
// line where the file tells them: unknown bindings, types and fields, load errors (fields
// left unset, missing managers), pictures that are not there, and room stages or close-ups
// that show no picture of their own.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace tobira::tools {

struct Finding {
  std::string file;  // relative to the content folder: "scenes/room1.yaml"
  int line = 0;      // from 1; 0 when the fault has no single line (a built object)
  std::string message;
};

// The placeholder panels that stand in for a stage's or a close-up's own picture.
inline constexpr const char* kPlaceholderStage = "room/stage.svg";
inline constexpr const char* kPlaceholderCloseup = "room/closeup.svg";

std::vector<Finding> ValidateContent(const std::string& content_dir);
void PrintFindings(const std::vector<Finding>& findings, std::ostream& out);

}  // namespace tobira::tools
