/*
 * Carries out a rule on the room controller: finds the first branch whose condition holds, reports
 * it to the observer, then performs its steps in order. Flag changes go to the shared flag
 * manager, the rest to sound or Moves.
 */
#include "rooms/rule_table.h"

#include "audio/audio_manager.h"
#include "state/flag_table.h"
#include "state/flags.h"

namespace tobira {

namespace {

RuleObserver observer = nullptr;
void* observer_context = nullptr;

// Leaves flag N, held, as it was: consuming item 7 sets 27 and clears 17 only.
void UseUp(Moves& moves, int item) {
  SetFlag(kUsedUp + item);
  ClearFlag(kSelected + item);
  moves.WakuOf(item)->SetActive(false);
}

void Perform(Moves& moves, const Step& s) {
  switch (s.kind) {
    case Step::Kind::SetFlag:
      SetFlag(s.value);
      break;
    case Step::Kind::ClearFlag:
      ClearFlag(s.value);
      break;
    case Step::Kind::Sound:
      PlaySE(s.value);
      break;
    case Step::Kind::Closeup:
      moves.ShowCloseup(s.value);
      break;
    case Step::Kind::Stage:
      moves.ShowStage(s.value);
      break;
    case Step::Kind::Consume:
      UseUp(moves, s.value);
      break;
  }
}

}  // namespace

void SetRuleObserver(RuleObserver o, void* context) {
  observer = o;
  observer_context = context;
}

void RunRule(Moves& moves, const Rule& rule) {
  for (std::uint8_t b = 0; b < rule.branches.count; ++b) {
    const Branch& branch = rule.branches.branch[b];
    if (!Holds(branch.when)) continue;
    // Told before the steps run, so an observer still reads the flags that made the branch match.
    if (observer) observer(rule, b, observer_context);
    for (std::uint8_t i = 0; i < branch.steps.count; ++i) Perform(moves, branch.steps.step[i]);
    return;
  }
  if (observer) observer(rule, -1, observer_context);
}

}  // namespace tobira
