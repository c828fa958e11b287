/*
 * Renders the registry and the flag tables as one Markdown string, and compares that string with a
 * file on disk. NamesDoc does the rendering from top to bottom through the small helpers, and
 * CheckNamesDoc calls it again for the wanted text, so writer and checker cannot disagree on
 * format. MissingMeanings walks the same registry separately and renders nothing. No state is kept
 * between calls; the result depends on the registry, the flag tables and the literal text here.
 */
#include "tools/names/names_doc.h"

#include <fstream>
#include <sstream>

#include "state/flag_table.h"
#include "state/flags.h"

namespace tobira::tools {

namespace {

// A meaning inside a table cell: a bar would end the cell.
std::string Cell(const std::string& text) {
  std::string out;
  for (const char c : text) {
    // Markdown reads `\|` as a plain bar, so "a|b" goes out as "a\|b" and the row keeps its number
    // of columns.
    if (c == '|') out += '\\';
    out += c;
  }
  return out;
}

std::string KindName(host::FieldKind kind) {
  switch (kind) {
    case host::FieldKind::Bool:
      return "bool";
    case host::FieldKind::Int:
      return "int";
    case host::FieldKind::Float:
      return "float";
    case host::FieldKind::String:
      return "text";
    case host::FieldKind::Object:
      return "object";
    case host::FieldKind::ObjectList:
      return "objects";
    case host::FieldKind::Picture:
      return "picture";
    case host::FieldKind::PictureList:
      return "pictures";
    case host::FieldKind::IntList:
      return "ints";
  }
  // Reached only by a value outside the cases above, since each of them returns; a new kind needs
  // its own case or the doc shows "?".
  return "?";
}

// Each phrase starts with a space because it is appended straight to KindName's word: "object" and
// Part::Image give "object with an image", while Part::None leaves the word alone.
std::string PartName(host::Part part) {
  switch (part) {
    case host::Part::None:
      return "";
    case host::Part::Image:
      return " with an image";
    case host::Part::Text:
      return " with a text label";
    case host::Part::Slider:
      return " with a slider";
    case host::Part::Dropdown:
      return " with a dropdown";
    case host::Part::Audio:
      return " with an audio source";
  }
  return "";
}

// One type's section. A part with no entries is left out whole, heading row included, so a type
// without fields or operations is just its name and meaning. The type's own meaning stands outside
// a table and so skips Cell.
void WriteType(std::ostream& out, const host::TypeInfo& t) {
  out << "### `" << t.name << "`\n\n" << t.meaning << "\n";
  if (!t.uses.empty()) {
    out << "\nLooks up:";
    for (std::size_t i = 0; i < t.uses.size(); ++i) out << (i == 0 ? " `" : ", `") << t.uses[i] << "`";
    out << "\n";
  }
  if (!t.fields.empty()) {
    out << "\n| Field | Holds | Meaning |\n|---|---|---|\n";
    for (const auto& f : t.fields)
      out << "| `" << f.name << "` | " << KindName(f.kind) << PartName(f.requires_part) << " | " << Cell(f.meaning)
          << " |\n";
  }
  if (!t.ops.empty()) {
    out << "\n| Operation | Meaning |\n|---|---|\n";
    for (const auto& o : t.ops) out << "| `" << o.name << "` | " << Cell(o.meaning) << " |\n";
  }
  out << "\n";
}

// "31-77, 95-103, 113": the indices no rule names.
std::string FreeFlags() {
  std::string out;
  for (int i = 0; i < kFlagCount;) {
    if (!FlagMeaning(i).empty()) {
      ++i;
      continue;
    }
    // Stretches the run while the next index also lacks a meaning; the bound is tested first, so
    // FlagMeaning is not asked past the last flag. With 31 to 77 unnamed, i is 31, last stops at
    // 77, "31-77" is added and i moves on to 78. A lone 113 leaves last equal to i and prints
    // without a dash.
    int last = i;
    while (last + 1 < kFlagCount && FlagMeaning(last + 1).empty()) ++last;
    out += (out.empty() ? "" : ", ") + std::to_string(i) + (last > i ? "-" + std::to_string(last) : "");
    i = last + 1;
  }
  return out;
}

}  // namespace

std::string NamesDoc(const host::Registry& registry) {
  std::ostringstream out;
  out << "# Names\n\n"
         "Every component type the game registers for its scenes, with its fields and operations, and every\n"
         "flag the code names, each with its one-line meaning. Written from the code by `tobira_names`; do not\n"
         "edit it by hand. After a change to a registration or to the flag table, write it anew:\n\n"
         "    "
      << kRegenerate
      << "\n\n"
         "## Component types\n\n"
         "A scene binds a control to `Type.Operation` and fills a field by its name. Object fields hold a\n"
         "scene object; \"with an image\" and the like name a part that object must carry.\n\n";
  // Types come out in the order All() gives, so that order has to stay the same between runs for
  // the check to pass.
  for (const host::TypeInfo* t : registry.All()) WriteType(out, *t);
  out << "## Flags\n\n"
         "The 256 game flags are saved under `flag000` to `flag255`; the code cites each by its name.\n\n"
         "| Flag | Name | Meaning |\n|---|---|---|\n";
  // The same empty-meaning test as in FreeFlags, so an index lands either in this table or in the
  // free list, not in both.
  for (int i = 0; i < kFlagCount; ++i)
    if (!FlagMeaning(i).empty())
      out << "| " << i << " | `" << FlagName(i) << "` | " << Cell(std::string(FlagMeaning(i))) << " |\n";
  out << "\nFree (no rule reads or writes them; saved and loaded like the others): " << FreeFlags() << ".\n\n"
      << "## Consent flags\n\nSaved under `gd000` and `gd001`.\n\n| Flag | Name | Meaning |\n|---|---|---|\n";
  for (const FlagInfo& f : kConsentFlagTable)
    out << "| " << f.index << " | `" << f.name << "` | " << Cell(f.meaning) << " |\n";
  return out.str();
}

// Looks at the registry alone: a flag without a meaning is no error, it is listed as free. The
// caller in names_main.cpp neither writes nor checks the doc while this list has entries.
std::vector<std::string> MissingMeanings(const host::Registry& registry) {
  std::vector<std::string> missing;
  for (const host::TypeInfo* t : registry.All()) {
    if (t->meaning.empty()) missing.push_back(t->name + " (type)");
    for (const auto& f : t->fields)
      if (f.meaning.empty()) missing.push_back(t->name + "." + f.name + " (field)");
    for (const auto& o : t->ops)
      if (o.meaning.empty()) missing.push_back(t->name + "." + o.name + " (operation)");
  }
  return missing;
}

std::optional<std::string> CheckNamesDoc(const host::Registry& registry, const std::string& path) {
  const std::string how = "; write it anew with: " + std::string(kRegenerate);
  // Binary, so that no platform translates line ends before the bytes are compared.
  std::ifstream in(path, std::ios::binary);
  if (!in) return "cannot read " + path + how;
  std::ostringstream held;
  held << in.rdbuf();
  const std::string want = NamesDoc(registry);
  const std::string have = held.str();
  // The whole-text comparison decides; the loop below just finds the line to name.
  if (have == want) return std::nullopt;
  std::istringstream a(have), b(want);
  std::string la, lb;
  for (int line = 1;; ++line) {
    const bool more_a = static_cast<bool>(std::getline(a, la));
    const bool more_b = static_cast<bool>(std::getline(b, lb));
    if (!more_a && !more_b) break;  // only the final newline differs
    if (more_a != more_b || la != lb)
      return path + ":" + std::to_string(line) + ": not what the code writes (the file has \"" +
             (more_a ? la : "end of file") + "\", the code \"" + (more_b ? lb : "end of file") + "\")" + how;
  }
  // Every line matched yet the bytes did not, as when the file lacks its last newline.
  return path + ": differs from what the code writes in its line ends" + how;
}

}  // namespace tobira::tools
