// The shape that the room's flag rules share: a rule tests its branches top to bottom and
// runs the steps of the first branch whose flags all match, in the order written; when no
// branch matches it does nothing. The navigation, pickup and use tables are rows of Rule.
#pragma once

#include <array>
#include <concepts>
#include <cstdint>
#include <span>

#include "items/closeups.h"
#include "rooms/moves.h"
#include "state/flag_condition.h"

namespace tobira {

struct Step {
  enum class Kind : std::uint8_t { SetFlag, ClearFlag, Sound, Closeup, Stage, Consume };
  Kind kind;
  std::int16_t value;  // flag index, sound number, close-up index, stage number or item
};

// The steps a branch may take, named as the tables read.
namespace steps {
constexpr Step Set(int flag) { return {Step::Kind::SetFlag, static_cast<std::int16_t>(flag)}; }
constexpr Step Clear(int flag) { return {Step::Kind::ClearFlag, static_cast<std::int16_t>(flag)}; }
constexpr Step Sound(int n) { return {Step::Kind::Sound, static_cast<std::int16_t>(n)}; }
// Close-up j of item i, through the Moves placement of that close-up.
constexpr Step Closeup(int item, int j) {
  return {Step::Kind::Closeup, static_cast<std::int16_t>(CloseupIndex(item, j))};
}
constexpr Step Stage(int n) {
  if (n < 1 || n > Moves::kStages) throw "no such stage";  // a compile error in the tables
  return {Step::Kind::Stage, static_cast<std::int16_t>(n)};
}
// Consuming item N: flag 20+N set, flag 10+N cleared, the slot's frame hidden.
constexpr Step Consume(int item) { return {Step::Kind::Consume, static_cast<std::int16_t>(item)}; }
}  // namespace steps

struct StepList {
  std::array<Step, 6> step{};
  std::uint8_t count = 0;
};

constexpr StepList Do(std::same_as<Step> auto... s) {
  static_assert(sizeof...(s) <= 6);
  return {{s...}, static_cast<std::uint8_t>(sizeof...(s))};
}
inline constexpr StepList kNothing{};

struct Branch {
  When when;
  StepList steps;
};

struct BranchList {
  std::array<Branch, 4> branch{};
  std::uint8_t count = 0;
};

constexpr BranchList Branches(std::same_as<Branch> auto... b) {
  static_assert(sizeof...(b) <= 4);
  return {{b...}, static_cast<std::uint8_t>(sizeof...(b))};
}

// A rule on one flag: the steps while it is set, and while it is clear.
constexpr BranchList OnFlag(int flag, StepList if_set, StepList if_clear) {
  return Branches(Branch{{Flags(flag), {}}, if_set}, Branch{{{}, Flags(flag)}, if_clear});
}

// A rule on two flags A and B, one outcome per combination, in the order
// A and B set; A set, B clear; both clear; A clear, B set.
constexpr BranchList OnFlags(int a, int b, StepList tt, StepList tf, StepList ff, StepList ft) {
  return Branches(Branch{{Flags(a, b), {}}, tt}, Branch{{Flags(a), Flags(b)}, tf}, Branch{{{}, Flags(a, b)}, ff},
                  Branch{{Flags(b), Flags(a)}, ft});
}

struct Rule {
  const char* name;     // the operation of Moves
  const char* meaning;  // one line for the runner's `controls` and the validator
  BranchList branches;
};

// Told of every rule that runs: the branch it took (its index), or -1 when none matched.
// Tools that trace play set one (the room solver counts the branches taken); none is set
// in the game, which then pays one test per rule.
using RuleObserver = void (*)(const Rule& rule, int branch, void* context);
void SetRuleObserver(RuleObserver observer, void* context);

// The room's rule tables, for tools that report on every branch.
std::span<const Rule> NavigationRules();  // rooms/navigation.cpp
std::span<const Rule> PickupRules();      // rooms/pickup_rules.cpp
std::span<const Rule> UseRules();         // rooms/use_rules.cpp

// Runs the first matching branch of `rule` on the room controller.
void RunRule(Moves& moves, const Rule& rule);
// Registers every rule of a table as an operation of Moves.
template <std::size_t N>
void RegisterRules(host::TypeBuilder<Moves>& moves, const Rule (&table)[N]) {
  for (const Rule& rule : table)
    moves.op_fn(
        rule.name, [r = &rule](Moves& m) { RunRule(m, *r); }, rule.meaning);
}

}  // namespace tobira
