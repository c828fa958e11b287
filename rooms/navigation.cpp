// The navigation rules of the room: arrows and hotspots that lead to a place which has a
// stage for each state of the room, and pick the stage that matches the flags so far.
#include "rooms/moves.h"
#include "rooms/rule_table.h"
#include "state/flag_table.h"

namespace tobira {

namespace {

using namespace steps;

// Rules on one flag: OnFlag(flag, steps while set, steps while clear).
// Rules on two flags A, B: OnFlags(A, B, both set, A only, neither, B only).
// Steps run in the order written: Stage(10), Sound(11) shows the stage, then plays the sound.
constexpr Rule kNavigationRules[] = {
    {.name = "Idou01kiva",
     .meaning = "item 6's spot: close-up ITEM6_2 until item 4 is used there",
     .branches = OnFlag(kItem4Used, kNothing, Do(Closeup(6, 2)))},
    {.name = "Idou02kiva",
     .meaning = "item 3's place: stage 7 once item 3 is taken, else 6",
     .branches = OnFlag(kItem3Taken, Do(Stage(7)), Do(Stage(6)))},
    {.name = "Idou03kiva",
     .meaning = "first piece of item 4: stage 10 once taken, else 9; sound 11",
     .branches = OnFlag(kItem4FirstPart, Do(Stage(10), Sound(11)), Do(Stage(9), Sound(11)))},
    {.name = "Idou04kiva",
     .meaning = "item 5's place: stage 14 once taken, else 13; sound 12",
     .branches = OnFlag(kItem5Taken, Do(Stage(14), Sound(12)), Do(Stage(13), Sound(12)))},
    {.name = "Idou05kiva",
     .meaning = "items 9 and 7: stage 18, 17 or 15",
     .branches = OnFlags(kItem9Taken, kItem7SecondForm, Do(Stage(18), Sound(12)), Do(Stage(17), Sound(12)),
                         Do(Stage(15)), kNothing)},
    {.name = "Idou06kiva",
     .meaning = "passage to stage 20, closed once item 4's second piece is taken; sound 9",
     .branches = OnFlag(kItem4SecondPart, Do(Sound(9)), Do(Stage(20), Sound(9)))},
    {.name = "Idou07kiva",
     .meaning = "second piece of item 4: stage 26 once taken, else 25; sound 15",
     .branches = OnFlag(kItem4SecondPart, Do(Stage(26), Sound(15)), Do(Stage(25), Sound(15)))},
    {.name = "Idou08kiva",
     .meaning = "passage to stage 31 (remembered in flag 111); sound 6",
     .branches = Branches(Branch{{}, Do(Set(kStage31Reached), Stage(31), Sound(6))})},
    {.name = "Idou09brel",
     .meaning = "item 6's place: stage 47 once taken, else 46",
     .branches = OnFlag(kItem6Taken, Do(Stage(47)), Do(Stage(46)))},
    {.name = "Idou10kiva",
     .meaning = "item 1's place: stage 36 once taken, else 35; sound 11",
     .branches = OnFlag(kItem1Taken, Do(Stage(36), Sound(11)), Do(Stage(35), Sound(11)))},
    {.name = "Idou11kiva",
     .meaning = "item 9's second place: stage 43 once used there, else 42",
     .branches = OnFlag(kItem9UsedSecondPlace, Do(Stage(43)), Do(Stage(42)))},
    {.name = "Idou12kiva",
     .meaning = "item 7's place: stage 51 with sound 22 once taken, else 49",
     .branches = OnFlag(kItem7Taken, Do(Stage(51), Sound(22)), Do(Stage(49)))},
    {.name = "Idou13kiva",
     .meaning = "item 8's place: stage 55 with sound 22 once taken, else 53",
     .branches = OnFlag(kItem8Taken, Do(Stage(55), Sound(22)), Do(Stage(53)))},
    {.name = "Idou14kiva",
     .meaning = "stage 63 with sound 19 once item 7 is used (flag 109), else 62 with sound 24",
     .branches =
         OnFlag(kItem7UsedFirstPlace, Do(Set(kStage63Reached), Stage(63), Sound(19)), Do(Stage(62), Sound(24)))},
    {.name = "Idou15kiva",
     .meaning = "item 7's first place: stage 60 once used there, else 59",
     .branches = OnFlag(kItem7UsedFirstPlace, Do(Stage(60)), Do(Stage(59)))},
    {.name = "Idou16kiva",
     .meaning = "gate: stage 65 with sound 4 once items 7 and 8 are used, else sound 5",
     .branches =
         OnFlags(kItem7UsedSecondPlace, kItem8Used, Do(Stage(65), Sound(4)), Do(Sound(5)), Do(Sound(5)), Do(Sound(5)))},
    {.name = "Idou17kiva",
     .meaning = "item 1's second form: stage 66 once taken, else 64",
     .branches = OnFlag(kItem1SecondForm, Do(Stage(66)), Do(Stage(64)))},
    {.name = "Idou18kiva",
     .meaning = "item 9's second form: stage 71 once taken, else 68",
     .branches = OnFlag(kItem9SecondForm, Do(Stage(71)), Do(Stage(68)))},
    {.name = "Idou19kiva",
     .meaning = "item 10's places: stage 78, 77 or 76",
     .branches =
         OnFlags(kItem10UsedFirstPlace, kItem10SecondForm, Do(Stage(78)), Do(Stage(77)), Do(Stage(76)), kNothing)},
    {.name = "Idou20kiva",
     .meaning = "stage 81 with sound 27 once item 1 is used in its second form, else 80",
     .branches = OnFlag(kItem1UsedSecondForm, Do(Stage(81), Sound(27)), Do(Stage(80)))},
    {.name = "Idou21kiva",
     .meaning = "item 10's place: stage 85 once taken, else 82",
     .branches = OnFlag(kItem10Taken, Do(Stage(85)), Do(Stage(82)))},
    {.name = "Idou22kiva",
     .meaning = "the box: stage 87 once its sequence has played, else 86",
     .branches = OnFlag(kBoxSequencePlayed, Do(Stage(87)), Do(Stage(86)))},
    {.name = "Idou23kiva",
     .meaning = "item 1's third form: stage 89 once taken, else 88",
     .branches = OnFlag(kItem1ThirdForm, Do(Stage(89)), Do(Stage(88)))},
    {.name = "Idou24kiva",
     .meaning = "item 10's second place: stage 91 once used there, else 90",
     .branches = OnFlag(kItem10UsedSecondPlace, Do(Stage(91)), Do(Stage(90)))},
    {.name = "Idou25kiva",
     .meaning = "item 9's first place: stage 24 once used there, else 23",
     .branches = OnFlag(kItem9UsedFirstPlace, Do(Stage(24)), Do(Stage(23)))},
    // The lever. Its first branch needs flag 125, which no rule sets yet.
    {.name = "LRbox1brel",
     .meaning = "the lever: sound 7, then stage 13",
     .branches = Branches(Branch{{Flags(kLeverUnset), Flags(kItem1Taken)}, Do(Sound(7), Sound(4), Stage(19))},
                          Branch{{}, Do(Sound(7), Stage(13))})},
};

}  // namespace

// The span points at a constant array that lives as long as the program, so callers may keep
// pointers to its rules, as Resolve() does. OnFlags takes its outcomes as both, A only, neither, B
// only, and swapping two of them still compiles. In Idou05kiva, item 9 taken without item 7's
// second form gives stage 17 and sound 12; both give stage 18, neither gives stage 15, and the
// second form alone does nothing. A branch that only plays a sound, like the refusals of
// Idou16kiva, moves no strip and sets no flag, so Remarks::Changed() does not see it as an effect.
std::span<const Rule> NavigationRules() { return kNavigationRules; }

// Registration and look-ahead share this one array, so a new row reaches both. Its name must be
// unique across the navigation, pickup and use tables, because Resolve() searches all three and
// keeps the last match, and it must not read as a stage or close-up name, which Resolve() tries
// first. Branch order matters as well: ShownBy() stops at the first branch whose condition holds,
// so an unconditional branch belongs last, as in LRbox1brel. Flags are read afresh on each
// look-up, so the expected view follows the room's state although the name is resolved once.
void RegisterNavigationRules(host::TypeBuilder<Moves>& moves) { RegisterRules(moves, kNavigationRules); }

}  // namespace tobira
