// The room's hints window: a nudge and an answer for every step, in all four languages; no
// text names a compass wall, which the room never shows; and steps that follow the flags of
// every order of play.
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

// The room shows walls, a window seat, a doorway, an archway, but never a compass, and no
// label calls the lantern "magic" or the safe and the symbol box "stone": a hint that names
// what the player never reads sends the player nowhere.
TEST_F(RoomHints, NoTextNamesWhatTheRoomNeverShows) {
  const std::vector<std::string> kNeverShown = {
      "north",         "south",         "east",       "west",       "North",     "South",      "East",     "West",
      "北の",          "南の",          "東の",       "西の",       "북쪽",      "남쪽",       "동쪽",     "서쪽",
      "北面",          "南面",          "東面",       "西面",       "北邊",      "南邊",       "東邊",     "西邊",
      "magic lantern", "Magic lantern", "stone box",  "stone safe", "Stone box", "Stone safe", "石の金庫", "石の箱",
      "돌 금고",       "돌 상자",       "石造保險箱", "石盒"};
  std::vector<host::ObjRef> labels = book->Nudges;
  labels.insert(labels.end(), book->Answers.begin(), book->Answers.end());
  for (const auto& label : labels) {
    if (!label || !label->text) continue;
    const auto* l = label->GetComponent<TextLocalizer>();
    ASSERT_NE(l, nullptr) << label->name();
    const std::string* texts[] = {&label->text->text, &l->JapaneseText, &l->koreanText, &l->ChineseText};
    for (const std::string* text : texts)
      for (const std::string& word : kNeverShown)
        EXPECT_EQ(text->find(word), std::string::npos) << label->name() << " says \"" << word << "\": " << *text;
  }
}

// States of the water and the ways out, written as flags, and the step the window must show:
// the water poured on the little water wheel (jug or can) is fetched back before anything
// else is asked of it, and the tag of the brass key is pointed at for the iron box.
TEST_F(RoomHints, TheWaterStepsFollowWhereTheWaterIs) {
  // Everything the front door needs, the golden key in hand; neither the water clock nor the
  // iron box done.
  const std::vector<int> kFrontDoorReady = {81,  83,  84, 86, 82,  104, 85, 78,  87, 106, 110, 111, 114, 90, 88,
                                            118, 109, 91, 89, 119, 120, 79, 115, 93, 122, 94,  123, 124, 80};
  const struct {
    const char* what;
    std::vector<int> set;  // on top of kFrontDoorReady
    const char* hint;
  } kCases[] = {
      {"the jug still in hand", {}, "HintWaterClockNudge"},
      {"the jug poured on the water wheel", {121, 29}, "HintCanBackNudge"},
      {"the jug's water taken back from the lower compartment", {}, "HintWaterClockNudge"},
      {"the water clock filled", {112, 29}, "HintLock4Nudge"},
      {"the watering can from the iron box in hand", {112, 92}, "HintFrontDoorNudge"},
      {"the watering can poured on the water wheel", {112, 92, 121, 29}, "HintCanBackNudge"},
      {"the basin watered", {112, 92, 108}, "HintWellDoneNudge"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    FlagManager::Instance()->ResetFlags();
    for (int f : kFrontDoorReady) Write(f, true);
    for (int f : c.set) Write(f, true);
    Frames(1);
    const int step = book->CurrentStep();
    ASSERT_GE(step, 0);
    EXPECT_EQ(book->Nudges[static_cast<std::size_t>(step)]->name(), c.hint);
  }
  for (const auto& n : book->Nudges) {
    if (n->name() == "HintLock4Nudge") {
      EXPECT_NE(n->text->text.find("tag"), std::string::npos) << "the iron box's nudge does not point at the tag";
    }
  }
}

// The flags three orders of play set (and once clear): the hint never goes back to a step
// already done, and ends on the closing line; between them every step comes up.
TEST_F(RoomHints, TheStepsFollowEveryOrderOfPlayWithoutGoingBack) {
  struct Event {
    int flag;
    bool set;
  };
  using Order = std::vector<Event>;
  const Order kToTheGate = {
      {81, true},  {83, true},  {84, true},  {86, true},   // the parcel, the brass key, half a lens, the shears
      {82, true},  {104, true},                            // the parcel's string and cloth cut
      {85, true},  {78, true},                             // the other half of the lens, the iron key
      {87, true},  {106, true},                            // the glass slide, the lens in the lantern
      {110, true}, {111, true}, {114, true},               // the bedroom opened, its shutters, the slide shown
      {90, true},  {88, true},  {118, true}, {109, true},  // the cog, the crank, the winch, the oak panel
      {91, true},  {89, true},  {119, true}, {120, true},  // the jug, the gate handle, both in the gate
      {79, true},                                          // the silver key
  };
  const Order kSideWay = {{112, true}, {92, true}, {121, true}};  // the water clock, the can, the can on the wheel
  const Order kToTheGear = {{115, true}, {93, true}, {122, true}, {94, true}};  // stair door, gear, gear lock, pendulum
  const Order kCanBack = {{121, false}};                                        // the can taken back
  const Order kToTheDoor = {{123, true}, {124, true}, {80, true}};              // the clock, its strike, the golden key
  const Order kBasin = {{108, true}};
  const auto join = [](std::initializer_list<Order> parts) {
    Order out;
    for (const Order& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
  };
  const struct {
    const char* what;
    Order events;
  } kOrders[] = {
      {"the walkthrough", join({kToTheGate, kSideWay, kToTheGear, kCanBack, kToTheDoor, kBasin})},
      {"the first way out first", join({kToTheGate, kToTheGear, kToTheDoor, {{112, true}, {92, true}}, kBasin})},
      {"the can left behind to the end", join({kToTheGate, kSideWay, kToTheGear, kToTheDoor, kCanBack, kBasin})},
  };
  const int steps = static_cast<int>(book->Nudges.size());
  std::set<int> seen;
  for (const auto& order : kOrders) {
    SCOPED_TRACE(order.what);
    FlagManager::Instance()->ResetFlags();
    Frames(1);
    int last = book->CurrentStep();
    EXPECT_EQ(last, 0);
    seen.insert(last);
    for (const Event& e : order.events) {
      Write(e.flag, e.set);
      Frames(1);
      const int now = book->CurrentStep();
      EXPECT_GE(now, last) << "flag " << e.flag << (e.set ? " set" : " cleared") << " took the hint back";
      EXPECT_TRUE(book->Nudges[static_cast<std::size_t>(now)]->active_self()) << "step " << now + 1;
      seen.insert(now);
      last = now;
    }
    EXPECT_EQ(last, steps - 1);
  }
  for (int k = 0; k < steps; ++k)
    EXPECT_TRUE(seen.count(k)) << book->Nudges[static_cast<std::size_t>(k)]->name() << " never came up";
}

}  // namespace
}  // namespace tobira::testing
