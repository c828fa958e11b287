// The hints window's pages: for the step the player is on, worked out from the flags every
// frame, a nudge toward where to look, and on request the step's answer. Steps come in the
// order the book offers them; the current one is the first that is not done, whatever order
// the player took, and the last entry (the closing line, which has no answer) stands once
// every other step is done.
// It only shows and hides the texts and the answer control that the scene gives it.
#pragma once

#include <vector>

#include "host/component.h"
#include "host/registry.h"
#include "host/scene_object.h"

namespace tobira {

class HintBook : public host::Component {
 public:
  static constexpr const char* kTypeName = "HintBook";
  static constexpr int kNoFlag = -1;
  static constexpr int kAnswerSound = 8;  // the interface click

  std::vector<host::ObjRef> Nudges;   // one text per step
  std::vector<host::ObjRef> Answers;  // one text per step; null for a step without an answer
  std::vector<int> Done;              // the flag that marks step k done, or -1
  std::vector<int> AlsoDone;          // a second flag that also marks step k done, or -1
  // A flag whose being clear also marks step k done, or -1: for a step that undoes a state
  // (an item to be taken back). Empty when no step has one. A step with no flag in any of
  // the three lists is never done (the closing line).
  std::vector<int> DoneWhileClear;
  host::ObjRef AnswerButton;  // the control that reveals the current step's answer

  // Checks the lists (same lengths, or an empty DoneWhileClear; at least one step, flags in
  // range, a nudge for every step); a faulty book logs each fault with this object's name
  // and hides its pages.
  void Start() override;
  // The current step's nudge shown and every other hidden; its answer shown once asked for
  // on this step, hidden again when the step changes.
  void Update() override;

  // Sound 8; the current step's answer shown in place of the answer control.
  void ShowAnswer();

  // The step the player is on, counted from 0; -1 while the book is faulty or not started.
  [[nodiscard]] int CurrentStep() const;

 private:
  [[nodiscard]] bool IsDone(std::size_t step) const;
  void ShowStep(int step);
  void HideAll();

  bool usable_ = false;
  int shown_step_ = -1;
  bool answer_asked_ = false;
};

void RegisterHintBook(host::Registry& r);

}  // namespace tobira
