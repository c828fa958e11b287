#include "flow/hint_book.h"

#include <gtest/gtest.h>

#include "tests/flow/flow_fixture.h"

namespace tobira::testing {
namespace {

// Three steps: the first done by flag 81, the second by 83 or 94, and the closing line,
// which has no answer.
constexpr const char* kBook = R"(
  - name: Book
    children:
      - {name: Nudge1, size: [800, 200], text: {text: "Look at the floor."}}
      - {name: Nudge2, size: [800, 200], text: {text: "Look at the bench."}}
      - {name: Nudge3, size: [800, 200], text: {text: "You are out."}}
      - {name: Answer1, size: [800, 200], text: {text: "Take the parcel."}}
      - {name: Answer2, size: [800, 200], text: {text: "Take the key."}}
      - {name: Reveal, pos: [0, -500], size: [400, 120], button: [HintBook.ShowAnswer]}
    components:
      - HintBook:
          Nudges: [Nudge1, Nudge2, Nudge3]
          Answers: [Answer1, Answer2, null]
          Done: [81, 83, -1]
          AlsoDone: [-1, 94, -1]
          AnswerButton: Reveal
)";

const char* const kPages[] = {"Nudge1", "Nudge2", "Nudge3", "Answer1", "Answer2", "Reveal"};

class HintBookTest : public FlowFixture {
 protected:
  void StartBook(std::initializer_list<int> flags = {}) {
    Load(std::string("objects:") + kManagers + kBook);
    FlagManager::Instance()->ResetFlags();  // the kept managers carry the last case's flags
    SetFlags(flags);
    Frames(1);
    TakeSounds();
  }
  // The pages on show now, in the order of kPages.
  std::vector<std::string> Shown() {
    std::vector<std::string> out;
    for (const char* p : kPages)
      if (engine->Find(p)) out.emplace_back(p);
    return out;
  }
  static void Clear(int flag) { FlagManager::Instance()->flags[static_cast<std::size_t>(flag)] = false; }
  using Pages = std::vector<std::string>;
};

TEST_F(HintBookTest, ShowsTheNudgeOfTheFirstStepNotDone) {
  struct Case {
    std::initializer_list<int> flags;
    Pages shown;
  } cases[] = {
      {{}, {"Nudge1", "Reveal"}},       // a new game: the first step
      {{81}, {"Nudge2", "Reveal"}},     // step 1 done
      {{83}, {"Nudge1", "Reveal"}},     // a later step done first: still step 1
      {{81, 83}, {"Nudge3"}},           // all done: the closing line, no answer to ask for
      {{81, 94}, {"Nudge3"}},           // step 2 done by its second flag
      {{81, 83, 94, 200}, {"Nudge3"}},  // unrelated flags change nothing
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(std::vector<int>(c.flags)));
    StartBook(c.flags);
    EXPECT_EQ(Shown(), c.shown);
  }
}

// A step that waits for something to be undone (an item left somewhere, to be taken back):
// done while its flag is clear, so it comes up only while the flag is set.
TEST_F(HintBookTest, AStepDoneWhileItsFlagIsClearComesUpOnlyWhileItIsSet) {
  const std::string with_clear = "AlsoDone: [-1, 94, -1]\n          DoneWhileClear: [-1, 121, -1]";
  std::string book = kBook;
  book.replace(book.find("AlsoDone: [-1, 94, -1]"), std::string("AlsoDone: [-1, 94, -1]").size(), with_clear);
  struct Case {
    std::initializer_list<int> flags;
    Pages shown;
  } cases[] = {
      {{81}, {"Nudge3"}},                 // nothing left behind: the step is done
      {{81, 121}, {"Nudge2", "Reveal"}},  // left behind: the step stands
      {{121}, {"Nudge1", "Reveal"}},      // but not before the steps ahead of it
      {{81, 121, 83}, {"Nudge3"}},        // its other flags still mark it done
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(std::vector<int>(c.flags)));
    Load(std::string("objects:") + kManagers + book);
    FlagManager::Instance()->ResetFlags();
    SetFlags(c.flags);
    Frames(1);
    EXPECT_EQ(Shown(), c.shown);
  }
  for (const auto& line : engine->log().lines()) ADD_FAILURE() << "logged: " << line;
}

TEST_F(HintBookTest, TheAnswerShowsOnTheSecondTapInPlaceOfItsControl) {
  StartBook({81});
  TapObject("Reveal");
  EXPECT_EQ(Shown(), (Pages{"Nudge2", "Answer2"}));
  EXPECT_EQ(TakeSounds(), std::vector<int>{8});
  Frames(5);
  EXPECT_EQ(Shown(), (Pages{"Nudge2", "Answer2"}));
}

TEST_F(HintBookTest, ANewStepHidesTheAnswerAgain) {
  StartBook();
  TapObject("Reveal");
  ASSERT_EQ(Shown(), (Pages{"Nudge1", "Answer1"}));

  SetFlags({81});  // the step is done
  Frames(1);
  EXPECT_EQ(Shown(), (Pages{"Nudge2", "Reveal"}));

  Clear(81);  // back to the first step (a continue, say): its answer must be asked for again
  Frames(1);
  EXPECT_EQ(Shown(), (Pages{"Nudge1", "Reveal"}));
}

TEST_F(HintBookTest, AskingOnTheClosingLineShowsNothingMore) {
  StartBook({81, 83});
  Call("HintBook.ShowAnswer");
  Frames(1);
  EXPECT_EQ(Shown(), (Pages{"Nudge3"}));
}

TEST_F(HintBookTest, AFaultyBookIsLoggedWithItsObjectAndHidesItsPages) {
  struct Case {
    const char* from;  // a line of kBook
    const char* to;    // what it becomes
    const char* logged;
    Pages left;  // pages the faulty book does not name, so it leaves them alone
  } cases[] = {
      {"Answers: [Answer1, Answer2, null]",
       "Answers: [Answer1, Answer2]",
       "HintBook on \"Book\": the lists differ in length: Nudges 3, Answers 2, Done 3, AlsoDone 3",
       {}},
      {"Done: [81, 83, -1]",
       "Done: [81, 83, -1, 84]",
       "HintBook on \"Book\": the lists differ in length: Nudges 3, Answers 3, Done 4, AlsoDone 3",
       {}},
      {"AlsoDone: [-1, 94, -1]", "AlsoDone: [-1, 94]", "AlsoDone 2", {}},
      {"AlsoDone: [-1, 94, -1]",
       "AlsoDone: [-1, 94, -1]\n          DoneWhileClear: [-1, 121]",
       "AlsoDone 3, DoneWhileClear 2",
       {}},
      {"AlsoDone: [-1, 94, -1]",
       "AlsoDone: [-1, 94, -1]\n          DoneWhileClear: [-1, 256, -1]",
       "HintBook on \"Book\": DoneWhileClear gives flag 256 for step 2, outside 0 to 255",
       {}},
      {"Nudges: [Nudge1, Nudge2, Nudge3]",
       "Nudges: []",
       "HintBook on \"Book\": Nudges lists no step",
       {"Nudge1", "Nudge2", "Nudge3"}},
      {"Nudges: [Nudge1, Nudge2, Nudge3]",
       "Nudges: [Nudge1, null, Nudge3]",
       "HintBook on \"Book\": Nudges gives no text for step 2",
       {"Nudge2"}},
      {"Done: [81, 83, -1]",
       "Done: [81, 300, -1]",
       "HintBook on \"Book\": Done gives flag 300 for step 2, outside 0 to 255",
       {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.to);
    std::string book = kBook;
    const auto at = book.find(c.from);
    ASSERT_NE(at, std::string::npos);
    book.replace(at, std::string(c.from).size(), c.to);
    Load(std::string("objects:") + kManagers + book);
    Frames(2);
    EXPECT_TRUE(Logged(c.logged)) << ::testing::PrintToString(engine->log().lines());
    EXPECT_EQ(Shown(), c.left);
    Call("HintBook.ShowAnswer");  // nothing to show, and nothing read out of range
    Frames(1);
    EXPECT_EQ(Shown(), c.left);
  }
}

}  // namespace
}  // namespace tobira::testing
