// docs/names.md as the tool writes it: every registered name with its meaning, the flags by
// name, and a check that tells a stale file from a current one and says how to write it.
#include "tools/names/names_doc.h"

#include <gtest/gtest.h>

#include <fstream>

#include "app/game_registry.h"
#include "tests/support/temp_dir.h"

namespace tobira::testing {
namespace {

// Compares the Markdown built from the live game registry with expectations at three levels: no
// registered name lacks a meaning, chosen rows appear word for word, and a file on disk is
// accepted only when it matches. Each test builds what it needs from the registry, so a newly
// registered name without a meaning fails here. The sample rows are literal text, so rewording a
// meaning or changing which flags the rules use means updating them too.
TEST(NamesDoc, EveryRegisteredTypeOperationAndFieldHasAMeaning) {
  const auto missing = tools::MissingMeanings(tobira::GameRegistry());
  std::string list;
  for (const auto& m : missing) list += "\n  " + m;
  EXPECT_TRUE(missing.empty()) << "registered without a meaning:" << list;
}

TEST(NamesDoc, ListsTypesOperationsFieldsAndFlagsWithTheirMeanings) {
  const std::string doc = tools::NamesDoc(tobira::GameRegistry());
  const char* lines[] = {
      "### `Moves`\n\nthe room controller: its stages, close-ups and every room rule\n",
      "| `STAGE125` | show stage 125 |\n",
      "| `Item1get1kiva` | take item 1: close-up ITEM1_1, stage 36 |\n",
      "| `PanelRooms` | object | the room view strip of 125 stages |\n",
      "| `Bubble` | object with a text label | the bubble shown while a line is said; its label holds the line |\n",
      "| `Kesi4` | object | a picture hidden when: item 7 used at its second place and item 8 used |\n",
      "| 78 | `kItem1Taken` | item 1 taken |\n",
      "| 21 | `ItemUsedUp(1)` | item 1 used up |\n",
      "| 1 | `kNonPersonalisedAds` | non-personalised ads agreed |\n",
      ("Free (no rule reads or writes them; saved and loaded like the others): 31-77, 95-103, 113, 116-117, "
       "126-146, 151-255.\n"),  // one line, split for width
  };
  // A plain substring search, so a row may stand anywhere in the document, but its text, column
  // marks and closing newline must match exactly.
  for (const char* line : lines) EXPECT_NE(doc.find(line), std::string::npos) << "missing: " << line;
  // Builds the document a second time: output that varied from call to call would make the stale
  // check fail at random.
  EXPECT_EQ(doc, tools::NamesDoc(tobira::GameRegistry())) << "the same registry writes the same doc";
}

TEST(NamesDoc, TheCheckPassesOnlyWhatTheCodeWritesAndSaysHowToRegenerate) {
  TempDir dir;
  const std::string doc = tools::NamesDoc(tobira::GameRegistry());
  std::string stale = doc;
  // The 14 is the length of "show stage 2 |"; the closing bar keeps the search from stopping at
  // stage 20. If that wording ever goes, find returns npos and replace throws, so the case cannot
  // silently compare an unchanged copy.
  stale.replace(stale.find("show stage 2 |"), 14, "show stage two |");
  // The lost-line case searches for a newline from size - 2, which steps over the final one, and
  // keeps everything up to the newline before it, so exactly the last line is dropped.
  struct Case {
    const char* what;
    std::optional<std::string> content;  // nothing: no file
    const char* problem;                 // empty: current
  } cases[] = {
      {"current", doc, ""},
      {"a meaning changed since", stale, "not what the code writes (the file has \"| `STAGE002` | show stage two |\""},
      {"a line lost at the end", doc.substr(0, doc.rfind('\n', doc.size() - 2) + 1), "\"end of file\""},
      {"no file", std::nullopt, "cannot read"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string path = dir / (std::string(c.what) + ".md");
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // check reads it. Binary mode keeps the newlines as they are on every platform.
    if (c.content) std::ofstream(path, std::ios::binary) << *c.content;
    const auto problem = tools::CheckNamesDoc(tobira::GameRegistry(), path);
    if (std::string(c.problem).empty()) {
      EXPECT_FALSE(problem.has_value()) << *problem;
      continue;
    }
    // Stops here when no problem is reported, since the lines below dereference it.
    ASSERT_TRUE(problem.has_value());
    EXPECT_NE(problem->find(c.problem), std::string::npos) << *problem;
    EXPECT_NE(problem->find(path), std::string::npos) << "names the file: " << *problem;
    EXPECT_NE(problem->find(tools::kRegenerate), std::string::npos) << "says how to write it anew: " << *problem;
  }
}

}  // namespace
}  // namespace tobira::testing
