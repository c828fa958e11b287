// The room's hints window: a nudge and an answer for every step of the walkthrough, in all
// four languages, and steps in the order the walkthrough takes them.
#include <gtest/gtest.h>

#include <set>

#include "consent/text_localizer.h"
#include "flow/hint_book.h"
#include "state/flag_manager.h"
#include "tests/support/game_fixture.h"

namespace tobira::testing {
namespace {

class RoomHints : public GameFixture {
 protected:
  void SetUp() override {
    LoadContent("splash");
    LoadContent("room1");
    Frames(1);
    book = engine->FindFirst<HintBook>();
    ASSERT_NE(book, nullptr);
  }
  static void Write(int flag, bool value) { FlagManager::Instance()->flags[static_cast<std::size_t>(flag)] = value; }

  // The label has English text and a translation into each of the three languages.
  static void ExpectTranslated(const host::ObjRef& label, const std::string& what) {
    ASSERT_TRUE(label) << what << " is missing";
    ASSERT_TRUE(label->text) << what;
    const std::string& english = label->text->text;
    EXPECT_FALSE(english.empty()) << what;
    const auto* l = label->GetComponent<TextLocalizer>();
    ASSERT_NE(l, nullptr) << what << " has no translations";
    for (const std::string* t : {&l->JapaneseText, &l->koreanText, &l->ChineseText})
      EXPECT_TRUE(!t->empty() && *t != english) << what << " (" << english << ") lacks a translation";
  }

  HintBook* book = nullptr;
};

TEST_F(RoomHints, EveryStepHasANudgeAndAnAnswerInEveryLanguage) {
  const std::size_t steps = book->Nudges.size();
  ASSERT_GT(steps, 1U);
  EXPECT_EQ(book->Answers.size(), steps);
  EXPECT_EQ(book->Done.size(), steps);
  EXPECT_EQ(book->AlsoDone.size(), steps);
  for (std::size_t k = 0; k < steps && k < book->Answers.size(); ++k) {
    const std::string step = "step " + std::to_string(k + 1);
    ExpectTranslated(book->Nudges[k], step + "'s nudge");
    if (k + 1 < steps)
      ExpectTranslated(book->Answers[k], step + "'s answer");
    else
      EXPECT_FALSE(book->Answers[k]) << "the closing line has no answer";
  }
  ExpectTranslated(book->AnswerButton, "the answer control");
  for (const auto& line : engine->log().lines()) ADD_FAILURE() << "logged: " << line;
}

// The flags the walkthrough sets (and once clears), in its order: the hint follows it one
// step at a time, never back to a step already done, and ends on the closing line.
TEST_F(RoomHints, TheStepsFollowTheWalkthroughWithoutGoingBack) {
  struct Event {
    int flag;
    bool set;
  };
  const Event kWalkthrough[] = {
      {81, true},   {83, true},  {84, true},  {86, true},   // the parcel, the brass key, half a lens, the shears
      {82, true},   {104, true},                            // the parcel's string and cloth cut
      {85, true},   {78, true},                             // the other half of the lens, the iron key
      {87, true},   {106, true},                            // the glass slide, the lens in the lantern
      {110, true},  {111, true}, {114, true},               // the bedroom opened, its shutters, the slide shown
      {90, true},   {88, true},  {118, true}, {109, true},  // the cog, the crank, the winch, the oak panel
      {91, true},   {89, true},  {119, true}, {120, true},  // the jug, the gate handle, both in the gate
      {79, true},   {112, true}, {92, true},  {121, true},  // the silver key, the water clock, the can on the wheel
      {115, true},  {93, true},  {122, true}, {94, true},   // the stair door, the gear, the gear lock, the pendulum
      {121, false},                                         // the can taken back from the lower compartment
      {123, true},  {124, true}, {80, true},  {108, true},  // the clock, its strike, the golden key, the basin
  };
  FlagManager::Instance()->ResetFlags();
  Frames(1);
  std::set<int> seen = {book->CurrentStep()};
  int last = book->CurrentStep();
  EXPECT_EQ(last, 0);
  for (const Event& e : kWalkthrough) {
    Write(e.flag, e.set);
    Frames(1);
    const int now = book->CurrentStep();
    EXPECT_GE(now, last) << "flag " << e.flag << (e.set ? " set" : " cleared") << " took the hint back";
    EXPECT_TRUE(book->Nudges[static_cast<std::size_t>(now)]->active_self()) << "step " << now + 1;
    seen.insert(now);
    last = now;
  }
  const int steps = static_cast<int>(book->Nudges.size());
  EXPECT_EQ(last, steps - 1);
  EXPECT_EQ(static_cast<int>(seen.size()), steps) << "some step never came up along the walkthrough";
}

}  // namespace
}  // namespace tobira::testing
