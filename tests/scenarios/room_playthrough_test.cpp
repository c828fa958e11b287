// The whole room played by taps alone, as a player would, following docs/walkthrough.md:
// every step taps a control that is on screen at that moment (the runner refuses any
// other), with a save and a continue on the way, to each of the two endings.
#include "tests/scenarios/walkthrough.h"

namespace tobira::testing {
namespace {

TEST_F(Playthrough, TheWalkthroughLeadsToTheFirstEnding) {
  Steps(Span("", "gate"));
  Play({"save and continue"});
  Steps(Span("gate"));
  Steps({"ending 1"});
}

TEST_F(Playthrough, TheDoorstepBasinLeadsToTheSecondEnding) {
  Steps(Span("", "lock 4"));
  Play({"save and continue"});
  Steps(Span("lock 4"));
  Steps({"ending 2"});
}

}  // namespace
}  // namespace tobira::testing
