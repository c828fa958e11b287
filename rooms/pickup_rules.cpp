// The pickup rules: tapping an item in a view takes it (or takes it again in a new form),
// plays sound 1, shows its close-up and, for most, the view without the item.
#include "rooms/item_rules.h"
#include "rooms/rule_table.h"
#include "state/flag_table.h"

namespace tobira {

namespace {

using namespace steps;

// Each row: the rule, and its branches with their steps in the order performed.
// Most pickups have one branch with no condition.
constexpr Branch Always(StepList s) { return {{}, s}; }

// A first take sets ItemHeld, while a later form clears ItemUsedUp, since the item already has its
// slot. Item 4 comes in two pieces that may be found in either order. Taking the first piece while
// the second is missing sets ItemHeld(4) and shows ITEM4_1 with stage 10; taking the second
// afterwards finds kItem4FirstPart set, so it sets kItem4Complete and shows ITEM4_2 with stage 26.
// In each branch the flags change before sound 1 and the views. The stage usually has to agree
// with the navigation rule for that place: Item3get1kiva and Idou02kiva both lead to stage 7.
constexpr Rule kPickupRules[] = {
    {.name = "Item1get1kiva",
     .meaning = "take item 1: close-up ITEM1_1, stage 36",
     .branches = Branches(Always(Do(Set(kItem1Taken), Set(ItemHeld(1)), Sound(1), Closeup(1, 1), Stage(36))))},
    {.name = "Item1get2kiva",
     .meaning = "take item 1 in its second form: close-up ITEM1_2, stage 66",
     .branches = Branches(Always(Do(Set(kItem1SecondForm), Clear(ItemUsedUp(1)), Sound(1), Closeup(1, 2), Stage(66))))},
    {.name = "Item1get3kiva",
     .meaning = "take item 1 in its third form: close-up ITEM1_3, stage 89",
     .branches = Branches(Always(Do(Set(kItem1ThirdForm), Clear(ItemUsedUp(1)), Sound(1), Closeup(1, 3), Stage(89))))},
    {.name = "Item2get1kiva",
     .meaning = "take item 2 (once): close-up ITEM2_1, the view stays",
     .branches =
         Branches(Branch{{{}, Flags(kItem2Taken)}, Do(Set(kItem2Taken), Set(ItemHeld(2)), Sound(1), Closeup(2, 1))})},
    {.name = "Item3get1kiva",
     .meaning = "take item 3: close-up ITEM3_1, stage 7",
     .branches = Branches(Always(Do(Set(kItem3Taken), Set(ItemHeld(3)), Sound(1), Closeup(3, 1), Stage(7))))},
    {.name = "Item4get1kiva",
     .meaning = "take item 4's first piece: close-up ITEM4_2 when complete, else ITEM4_1; stage 10",
     .branches = Branches(Branch{{Flags(kItem4SecondPart), {}},
                                 Do(Set(kItem4Complete), Set(kItem4FirstPart), Sound(1), Closeup(4, 2), Stage(10))},
                          Branch{{{}, Flags(kItem4SecondPart)},
                                 Do(Set(ItemHeld(4)), Set(kItem4FirstPart), Sound(1), Closeup(4, 1), Stage(10))})},
    {.name = "Item4get2kiva",
     .meaning = "take item 4's second piece: close-up ITEM4_2 when complete, else ITEM4_1; stage 26",
     .branches = Branches(Branch{{Flags(kItem4FirstPart), {}},
                                 Do(Set(kItem4Complete), Set(kItem4SecondPart), Sound(1), Closeup(4, 2), Stage(26))},
                          Branch{{{}, Flags(kItem4FirstPart)},
                                 Do(Set(ItemHeld(4)), Set(kItem4SecondPart), Sound(1), Closeup(4, 1), Stage(26))})},
    {.name = "Item5get1kiva",
     .meaning = "take item 5: close-up ITEM5_1, stage 14",
     .branches = Branches(Always(Do(Set(kItem5Taken), Set(ItemHeld(5)), Sound(1), Closeup(5, 1), Stage(14))))},
    {.name = "Item5get2brel",
     .meaning = "take item 5 in its second form: close-up ITEM5_2, stage 36",
     .branches = Branches(Always(Do(Set(kItem4SecondPart), Clear(ItemUsedUp(5)), Sound(1), Closeup(5, 2), Stage(36))))},
    // The stage is placed before the close-up here.
    {.name = "Item6get1kiva",
     .meaning = "take item 6: stage 75, close-up ITEM6_1",
     .branches = Branches(Always(Do(Set(ItemHeld(6)), Set(kItem6Taken), Sound(1), Stage(75), Closeup(6, 1))))},
    {.name = "Item7get1kiva",
     .meaning = "take item 7: close-up ITEM7_1, stage 51",
     .branches = Branches(Always(Do(Set(ItemHeld(7)), Set(kItem7Taken), Sound(1), Closeup(7, 1), Stage(51))))},
    {.name = "Item7get2kiva",
     .meaning = "take item 7 in its second form: close-up ITEM7_2, stage 18",
     .branches = Branches(Always(Do(Clear(ItemUsedUp(7)), Set(kItem7SecondForm), Sound(1), Closeup(7, 2), Stage(18))))},
    {.name = "Item8get1kiva",
     .meaning = "take item 8: close-up ITEM8_1, stage 55",
     .branches = Branches(Always(Do(Set(ItemHeld(8)), Set(kItem8Taken), Sound(1), Closeup(8, 1), Stage(55))))},
    {.name = "Item9get1kiva",
     .meaning = "take item 9: close-up ITEM9_1, stage 17",
     .branches = Branches(Always(Do(Set(ItemHeld(9)), Set(kItem9Taken), Sound(1), Closeup(9, 1), Stage(17))))},
    {.name = "Item9get2kiva",
     .meaning = "take item 9 in its second form: close-up ITEM9_2, stage 71",
     .branches = Branches(Always(Do(Clear(ItemUsedUp(9)), Set(kItem9SecondForm), Sound(1), Closeup(9, 2), Stage(71))))},
    {.name = "Item9get3brel",
     .meaning = "take item 9 back (item 7 changes too): close-up ITEM9_2, stage 74",
     .branches = Branches(Always(Do(Clear(ItemUsedUp(9)), Set(kItem7SecondForm), Clear(kItem9UsedThirdPlace), Sound(1),
                                    Closeup(9, 2), Stage(74))))},
    {.name = "Item10get1kiva",
     .meaning = "take item 10: close-up ITEM10_1, stage 85",
     .branches = Branches(Always(Do(Set(ItemHeld(10)), Set(kItem10Taken), Sound(1), Closeup(10, 1), Stage(85))))},
    {.name = "Item10get2kiva",
     .meaning = "take item 10 in its second form: close-up ITEM10_2, stage 78",
     .branches =
         Branches(Always(Do(Clear(ItemUsedUp(10)), Set(kItem10SecondForm), Sound(1), Closeup(10, 2), Stage(78))))},
};

}  // namespace

// The address of this table is also its identity: Resolve() compares data() with it to tell a
// pickup from other rules, so each call must return the same array and not a copy. ShownBy() then
// derives the item's icon from the branch's Closeup step, so a pickup without one would not have
// its icon prepared ahead. When no branch holds, as for Item2get1kiva after item 2 is taken,
// nothing is expected.
std::span<const Rule> PickupRules() { return kPickupRules; }

// Registers the same rows that PickupRules() hands to the look-ahead, so what a tap performs and
// what is prepared for it come from one description. Button bindings refer to a row by its name
// string, so renaming a row means changing the bindings that use it.
void RegisterPickupRules(host::TypeBuilder<Moves>& moves) { RegisterRules(moves, kPickupRules); }

}  // namespace tobira
