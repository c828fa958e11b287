// The use rules: with an item selected, tapping a spot uses it. A rule checks the selection
// and the states, records the result in a flag, plays a sound and shows a stage or a
// close-up; some consume the item (flag 20+N set, 10+N cleared, frame hidden).
#include "rooms/item_rules.h"
#include "rooms/rule_table.h"
#include "state/flag_table.h"

namespace tobira {

namespace {

using namespace steps;

// The first brace of `w` lists flags that must be set, the second those that must be clear.
// RunRule returns after one branch, so a flag set by a step counts only from the next tap. In
// Item1use2kiva, with 11 and 78 set and 110 clear, the third branch sets 110 and 21, clears 11 and
// plays sound 4; the next tap finds 110 set and plays sound 18, going to stage 31 if 111 is set,
// else to 30. Consuming also ends a use: after Item7use1kiva clears 17, a second tap matches
// nothing until item 7 is selected again.
constexpr Branch If(When w, StepList s) { return {w, s}; }
// An empty condition holds whatever the flags are, because Holds has nothing to check, so this
// branch must stand last: one written after it could not be reached. In Item1use1kiva, flags 11
// and 79 set with 80 clear give stage 28 and sound 4; if 80 is set as well, the first branch fails
// and this one plays sound 16. Rules without such a branch stay silent on a mismatch and leave the
// flags alone, which is the case a Remark bound after the rule can answer.
constexpr Branch Otherwise(StepList s) { return {{}, s}; }

// Branches are tested top to bottom; a rule with no matching branch does nothing.
constexpr Rule kUseRules[] = {
    {.name = "Item1use1kiva",
     .meaning = "item 1 in its second form: stage 28, sound 4; else refused (sound 16)",
     .branches =
         Branches(If({Flags(ItemSelected(1), kItem1SecondForm), Flags(kItem1ThirdForm)}, Do(Stage(28), Sound(4))),
                  Otherwise(Do(Sound(16))))},
    // Once used here (flag 110) the spot is a passage, selected or not.
    {.name = "Item1use2kiva",
     .meaning = "item 1 opens the way (flag 110, consumed, sound 4); then a passage to 31 or 30",
     .branches = Branches(If({Flags(kItem1UsedFirstForm, kStage31Reached), {}}, Do(Sound(18), Stage(31))),
                          If({Flags(kItem1UsedFirstForm), Flags(kStage31Reached)}, Do(Sound(18), Stage(30))),
                          If({Flags(ItemSelected(1), kItem1Taken), Flags(kItem1UsedFirstForm)},
                             Do(Set(kItem1UsedFirstForm), Consume(1), Sound(4))))},
    {.name = "Item1use3kiva",
     .meaning = "item 1 in its second form used (flag 115, consumed): sound 4, stage 79; else sound 16",
     .branches = Branches(If({Flags(ItemSelected(1), kItem1SecondForm), {}},
                             Do(Set(kItem1UsedSecondForm), Consume(1), Sound(4), Stage(79))),
                          Otherwise(Do(Sound(16))))},
    {.name = "Item1use4kiva",
     .meaning = "item 1 in its third form: sound 4, stage 95",
     .branches = Branches(If({Flags(ItemSelected(1), kItem1ThirdForm), {}}, Do(Sound(4), Stage(95))))},
    {.name = "Item2use1kiva",
     .meaning = "item 2 in its third form: stage 75 (item 6 taken) or 74, sound 25",
     .branches = Branches(
         If({Flags(ItemSelected(2), kItem2FirstChange, kItem2SecondChange, kItem6Taken), {}}, Do(Stage(75), Sound(25))),
         If({Flags(ItemSelected(2), kItem2FirstChange, kItem2SecondChange), Flags(kItem6Taken)},
            Do(Stage(74), Sound(25))))},
    {.name = "Item3use1kiva",
     .meaning = "item 3 used: stage 21, sound 13",
     .branches = Branches(If({Flags(ItemSelected(3), kItem3Taken), {}}, Do(Stage(21), Sound(13))))},
    {.name = "Item4use1kiva",
     .meaning = "the completed item 4 used (flag 106, consumed): close-up ITEM6_3, sound 1",
     .branches = Branches(If({Flags(ItemSelected(4), kItem4FirstPart, kItem4SecondPart), {}},
                             Do(Set(kItem4Used), Consume(4), Closeup(6, 3), Sound(1))))},
    {.name = "Item5use1kiva",
     .meaning = "item 5 changes item 2 (flag 82): sound 9, close-up ITEM2_2",
     .branches =
         Branches(If({Flags(ItemSelected(5), kItem5Taken), {}}, Do(Set(kItem2FirstChange), Sound(9), Closeup(2, 2))))},
    {.name = "Item5use2kiva",
     .meaning = "item 5 changes item 2 again (flag 104): sound 1, close-up ITEM2_3",
     .branches =
         Branches(If({Flags(ItemSelected(5), kItem5Taken), {}}, Do(Set(kItem2SecondChange), Sound(1), Closeup(2, 3))))},
    {.name = "Item5use3brel",
     .meaning = "item 5 in its second form opens the box (flag 124): sound 11, stage 92",
     .branches = Branches(
         If({Flags(ItemSelected(5), kItem4SecondPart), {}}, Do(Set(kBoxSequencePlayed), Sound(11), Stage(92))))},
    {.name = "Item6use1kiva",
     .meaning = "item 6 used: stage 47 (flag 114) after the stage-31 passage, else 46; sound 6",
     .branches = Branches(
         If({Flags(ItemSelected(6), kItem6Taken, kItem4Used, kStage31Reached), {}},
            Do(Set(kItem6UsedAfterPassage), Sound(6), Stage(47))),
         If({Flags(ItemSelected(6), kItem6Taken, kItem4Used), Flags(kStage31Reached)}, Do(Sound(6), Stage(46))))},
    {.name = "Item7use1kiva",
     .meaning = "item 7 used (flag 118, consumed): sound 23, stage 60",
     .branches = Branches(If({Flags(ItemSelected(7), kItem7Taken), {}},
                             Do(Set(kItem7UsedFirstPlace), Consume(7), Sound(23), Stage(60))))},
    {.name = "Item7use2kiva",
     .meaning = "item 7 in its second form used once (flag 119, consumed): sound 21",
     .branches = Branches(If({Flags(ItemSelected(7), kItem7SecondForm), Flags(kItem7UsedSecondPlace)},
                             Do(Set(kItem7UsedSecondPlace), Consume(7), Sound(21))))},
    {.name = "Item8use1kiva",
     .meaning = "item 8 used once (flag 120, consumed): sound 21",
     .branches = Branches(
         If({Flags(ItemSelected(8), kItem8Taken), Flags(kItem8Used)}, Do(Set(kItem8Used), Consume(8), Sound(21))))},
    {.name = "Item9use1kiva",
     .meaning = "item 9 in its second form used (flag 108): sound 14, stage 24",
     .branches = Branches(
         If({Flags(ItemSelected(9), kItem9SecondForm), {}}, Do(Set(kItem9UsedFirstPlace), Sound(14), Stage(24))))},
    {.name = "Item9use2kiva",
     .meaning = "item 9 used (flag 112, consumed): sounds 21 and 20 together, stage 43",
     .branches = Branches(If({Flags(ItemSelected(9), kItem9Taken), {}},
                             Do(Set(kItem9UsedSecondPlace), Consume(9), Sound(21), Sound(20), Stage(43))))},
    // The first branch needs flag 105, which no rule sets yet.
    {.name = "Item9use3brel",
     .meaning = "item 9 used (flag 121, consumed): sound 20, stage 76 or 75",
     .branches = Branches(If({Flags(ItemSelected(9), kItem7SecondForm, kItem2SecondChange, kItem9ThirdUseUnset), {}},
                             Do(Set(kItem8Used), Set(kItem9UsedThirdPlace), Consume(9), Sound(4), Stage(77))),
                          If({Flags(ItemSelected(9), kItem7SecondForm, kItem2SecondChange), {}},
                             Do(Set(kItem9UsedThirdPlace), Consume(9), Sound(20), Stage(76))),
                          If({Flags(ItemSelected(9), kItem7SecondForm), Flags(kItem2SecondChange)},
                             Do(Set(kItem9UsedThirdPlace), Consume(9), Sound(20), Stage(75))))},
    {.name = "Item10use1kiva",
     .meaning = "item 10 used (flag 122, consumed): sound 26, stage 77",
     .branches = Branches(If({Flags(ItemSelected(10), kItem10Taken), {}},
                             Do(Set(kItem10UsedFirstPlace), Consume(10), Sound(26), Stage(77))))},
    {.name = "Item10use2kiva",
     .meaning = "item 10 in its second form used (flag 123, consumed): sound 21, stage 91",
     .branches = Branches(If({Flags(ItemSelected(10), kItem10SecondForm), {}},
                             Do(Set(kItem10UsedSecondPlace), Consume(10), Sound(21), Stage(91))))},
};

}  // namespace

// The span views the table itself and copies nothing; the table has static storage, so the view
// stays valid for the whole run. RegisterUseRules binds the same rows, so the Rule an observer is
// handed during play has the address of an element here, and its branch number indexes that row's
// `branches`. Reordering the branches of a row therefore changes the numbers a tool reports as
// well as which branch wins.
std::span<const Rule> UseRules() { return kUseRules; }

// RegisterRules takes the table as an array, so its length is deduced and a new row becomes an
// operation of Moves with no other edit here. Each operation keeps a pointer to its row, not a
// copy, so the table has to outlive the registration; a table local to this function would leave
// those pointers dangling. The row's `name` is the name the operation is registered under, so
// renaming a row means renaming whatever refers to that operation.
void RegisterUseRules(host::TypeBuilder<Moves>& moves) { RegisterRules(moves, kUseRules); }

}  // namespace tobira
