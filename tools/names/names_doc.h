// docs/names.md, written from the game itself: every registered component type with its
// operations and fields, and every named flag, each with its one-line meaning. The doc is
// never edited by hand; `tobira_names --check` tells CI when it no longer matches the code.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "host/registry.h"

namespace tobira::tools {

// The whole doc, in Markdown, the same bytes for the same registry and flag table.
[[nodiscard]] std::string NamesDoc(const host::Registry& registry);

// Every type, operation and field registered without a meaning ("Moves.PanelRooms (field)").
[[nodiscard]] std::vector<std::string> MissingMeanings(const host::Registry& registry);

// Nothing when the file at `path` holds exactly NamesDoc(registry); else what is wrong with
// it (missing, unreadable, or the first line that differs) and how to write it anew.
[[nodiscard]] std::optional<std::string> CheckNamesDoc(const host::Registry& registry, const std::string& path);

// The command that writes the doc anew, as the check's message gives it.
inline constexpr const char* kRegenerate =
    "cmake --build --preset ci --target tobira_names && "
    "build/ci/tobira_names --write docs/names.md";

}  // namespace tobira::tools
