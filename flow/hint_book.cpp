/*
 * Derives the current step from the game flags each frame and switches the scene's texts to match
 * it. Start checks the lists once and sets usable_, which the other public methods test first,
 * because the code behind them indexes the lists by step without bounds checks. Update and
 * ShowAnswer share shown_step_ and answer_asked_, and both finish in ShowStep, which alone decides
 * what a usable book displays.
 */
#include "flow/hint_book.h"

#include <string>

#include "audio/audio_manager.h"
#include "host/engine.h"
#include "state/flags.h"

namespace tobira {

namespace {

void SetShown(const host::ObjRef& o, bool shown) {
  if (o) o->SetActive(shown);
}

bool FlagInRange(int flag) { return flag >= 0 && flag < kFlagCount; }

}  // namespace

void HintBook::Start() {
  host::ErrorLog& log = engine().log();
  const std::string who = std::string(kTypeName) + " on \"" + game_object().name() + "\": ";
  bool ok = true;
  // Logs and carries on rather than returning, so one start reports every fault found.
  const auto fault = [&](const std::string& what) {
    log.Error(who + what);
    ok = false;
  };
  const std::size_t steps = Nudges.size();
  if (steps == 0) fault("Nudges lists no step");
  // IsDone and ShowStep use an index into Nudges on the other lists too, so a shorter list would
  // be read past its end.
  if (Answers.size() != steps || Done.size() != steps || AlsoDone.size() != steps ||
      (!DoneWhileClear.empty() && DoneWhileClear.size() != steps))
    fault("the lists differ in length: Nudges " + std::to_string(steps) + ", Answers " +
          std::to_string(Answers.size()) + ", Done " + std::to_string(Done.size()) + ", AlsoDone " +
          std::to_string(AlsoDone.size()) + ", DoneWhileClear " + std::to_string(DoneWhileClear.size()));
  for (std::size_t k = 0; k < steps; ++k)
    if (!Nudges[k]) fault("Nudges gives no text for step " + std::to_string(k + 1));
  const auto check_flags = [&](const std::vector<int>& flags, const char* field) {
    for (std::size_t k = 0; k < flags.size(); ++k)
      if (flags[k] != kNoFlag && !FlagInRange(flags[k]))
        fault(std::string(field) + " gives flag " + std::to_string(flags[k]) + " for step " + std::to_string(k + 1) +
              ", outside 0 to " + std::to_string(kFlagCount - 1));
  };
  check_flags(Done, "Done");
  check_flags(AlsoDone, "AlsoDone");
  check_flags(DoneWhileClear, "DoneWhileClear");
  // Must be set before the Update call below, which returns at once while it is false.
  usable_ = ok;
  if (!usable_) {
    HideAll();
    return;
  }
  Update();
}

bool HintBook::IsDone(std::size_t step) const {
  const int done = Done[step];
  const int also = AlsoDone[step];
  // An empty list counts as "no flag" for every step.
  const int clear = DoneWhileClear.empty() ? kNoFlag : DoneWhileClear[step];
  // With Done 12, AlsoDone -1 and DoneWhileClear 30, the step is done once flag 12 is set or while
  // flag 30 is clear.
  return (done != kNoFlag && Flag(done)) || (also != kNoFlag && Flag(also)) || (clear != kNoFlag && !Flag(clear));
}

int HintBook::CurrentStep() const {
  if (!usable_) return -1;
  // Start guarantees at least one step, so this cannot wrap below zero. The last step is returned
  // untested: of four steps, 0 to 2 are checked and 3 is the fallback.
  const std::size_t last = Nudges.size() - 1;
  for (std::size_t k = 0; k < last; ++k)
    if (!IsDone(k)) return static_cast<int>(k);
  return static_cast<int>(last);
}

void HintBook::Update() {
  if (!usable_) return;
  const int step = CurrentStep();
  // A step can also go back, when an earlier one stops being done; either way the request for an
  // answer lapses.
  if (step != shown_step_) {
    shown_step_ = step;
    answer_asked_ = false;
  }
  ShowStep(step);
}

void HintBook::ShowAnswer() {
  if (!usable_) return;
  PlaySE(kAnswerSound);
  // Recorded here because flags may have changed since the last Update; otherwise the next one
  // would see a new step and hide the answer again.
  shown_step_ = CurrentStep();
  answer_asked_ = true;
  ShowStep(shown_step_);
}

void HintBook::ShowStep(int step) {
  const auto current = static_cast<std::size_t>(step);
  for (std::size_t k = 0; k < Nudges.size(); ++k) {
    SetShown(Nudges[k], k == current);
    SetShown(Answers[k], k == current && answer_asked_);
  }
  // A step with a null answer never offers the control.
  SetShown(AnswerButton, !answer_asked_ && Answers[current]);
}

void HintBook::HideAll() {
  // Each list is walked by its own length, as they may differ in a faulty book.
  for (const auto& n : Nudges) SetShown(n, false);
  for (const auto& a : Answers) SetShown(a, false);
  SetShown(AnswerButton, false);
}

void RegisterHintBook(host::Registry& r) {
  r.Register<HintBook>(HintBook::kTypeName, "the hints window's pages: a nudge for the step the player is on")
      .field("Nudges", &HintBook::Nudges, "one nudge text per step", host::Part::Text)
      .field("Answers", &HintBook::Answers, "one answer text per step; null for a step without one", host::Part::Text)
      .field("Done", &HintBook::Done, "the flag that marks each step done, or -1")
      .field("AlsoDone", &HintBook::AlsoDone, "a second flag that also marks each step done, or -1")
      .field("DoneWhileClear", &HintBook::DoneWhileClear, "a flag whose being clear marks each step done, or -1")
      .field("AnswerButton", &HintBook::AnswerButton, "the control that reveals the current step's answer")
      .op("ShowAnswer", &HintBook::ShowAnswer, "show the current step's answer (sound 8)")
      .uses({"FlagManager", "AudioManager"});
}

}  // namespace tobira
