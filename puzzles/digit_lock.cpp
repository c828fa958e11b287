/*
 * Turns wheels, compares them with a code held in a compile-time shape, and moves the room strip
 * when they match. A tap steps one counter and swaps that wheel's picture; the answer operation
 * only reads the counters. Start must run first, since it zeroes them and logs scene data that
 * does not fit the shape. The same bodies serve the answerless dial, whose registration leaves the
 * answer operations out.
 */
#include "puzzles/digit_lock.h"

#include "audio/audio_manager.h"
#include "rooms/moves.h"
#include "state/flags.h"

namespace tobira {

template <const LockShape& kShape>
void DigitLock<kShape>::Start() {
  buttonNumber.fill(0);
  for (int b = 0; b < kShape.wheels; ++b)
    if (!boxButton[static_cast<std::size_t>(b)])
      engine().log().Error(std::string(kTypeName) + " on \"" + game_object().name() +
                           "\": boxButton gives no object for wheel " + std::to_string(b + 1) + " of " +
                           std::to_string(kShape.wheels));
  // A list that is too long is reported as well as one too short; either way the scene carries on.
  if (static_cast<int>(boxPicture.size()) != kShape.symbols)
    engine().log().Error(std::string(kTypeName) + " on \"" + game_object().name() + "\": boxPicture lists " +
                         std::to_string(boxPicture.size()) + " pictures, the wheels have " +
                         std::to_string(kShape.symbols) + " symbols");
}

template <const LockShape& kShape>
void DigitLock<kShape>::PushBotton(int b) {
  PlaySE(kShape.tap_sound);
  ChangeButtonNumberL(b);
}

// The count wraps at the shape's symbols: with 10, a wheel at 9 becomes 10 and then 0; with 8, 7
// is followed by 0.
template <const LockShape& kShape>
void DigitLock<kShape>::ChangeButtonNumberL(int buttonNo) {
  int& value = buttonNumber[static_cast<std::size_t>(buttonNo)];
  value += 1;
  if (value >= kShape.symbols) value = 0;
  const auto symbol = static_cast<std::size_t>(value);
  // The counter has already moved, so a wheel lacking a picture still counts towards the code.
  if (symbol >= boxPicture.size()) return;  // reported at scene start
  if (auto& image = boxButton[static_cast<std::size_t>(buttonNo)]->image) image->picture = boxPicture[symbol];
}

template <const LockShape& kShape>
bool DigitLock<kShape>::ShowsCode() const {
  // Without this the dial's empty code, which is all zeros, would match its wheel at 0.
  if (!kHasAnswer) return false;
  for (int b = 0; b < kShape.wheels; ++b)
    if (wheel(b) != kShape.code[static_cast<std::size_t>(b)]) return false;
  return true;
}

template <const LockShape& kShape>
void DigitLock<kShape>::AnswerButton() {
  // The kNoFlag test comes first so that -1 is never looked up as a flag. A wrong code and an
  // unset flag get the same refusal.
  if (ShowsCode() && (kShape.flag == kNoFlag || Flag(kShape.flag))) {
    ShowOpenedStage();
    PlaySE(kOpenedSound);
  } else {
    PlaySE(kRefusedSound);
  }
}

template <const LockShape& kShape>
void DigitLock<kShape>::ShowOpenedStage() {
  PlaceStage(PanelRooms, kShape.stage);
}

namespace {

template <const LockShape& kShape>
void RegisterLock(host::Registry& r) {
  using Lock = DigitLock<kShape>;
  std::string meaning = "a free-turning dial of " + std::to_string(kShape.symbols) + " symbols, with no answer";
  if (Lock::kHasAnswer) {
    meaning = "a lock of " + std::to_string(kShape.wheels) + " wheels that opens onto stage " +
              std::to_string(kShape.stage) + " on its code";
    if (kShape.flag != kNoFlag) meaning += ", needing: " + std::string(FlagMeaning(kShape.flag));
  }
  auto b = r.Register<Lock>(Lock::kTypeName, meaning);
  // Names count from 1 and wheels from 0, so PushBotton1 turns wheel 0; w is captured by value
  // because the loop variable is gone when the operation runs.
  for (int w = 0; w < kShape.wheels; ++w)
    b.op_fn(
        "PushBotton" + std::to_string(w + 1), [w](Lock& l) { l.PushBotton(w); },
        "turn wheel " + std::to_string(w + 1) + " one step (sound " + std::to_string(kShape.tap_sound) + ")");
  b.template field_fn<std::vector<host::ObjRef>>(
      "boxButton", host::FieldKind::ObjectList,
      [](Lock& l, const std::vector<host::ObjRef>& v) {
        // A short list leaves the remaining wheels empty, which Start reports; extra entries are
        // dropped.
        for (std::size_t i = 0; i < l.boxButton.size(); ++i) l.boxButton[i] = i < v.size() ? v[i] : host::ObjRef{};
      },
      "the wheel pictures, wheel 1 first", host::Part::Image);
  b.pictures("boxPicture", &Lock::boxPicture, "the picture of each symbol a wheel shows, symbol 0 first");
  if constexpr (Lock::kHasAnswer) {
    b.op("AnswerButton", &Lock::AnswerButton, "open onto stage " + std::to_string(kShape.stage) + " on the right code");
    b.op(StageOpName(kShape.stage), &Lock::ShowOpenedStage, "show stage " + std::to_string(kShape.stage));
    b.field("PanelRooms", &Lock::PanelRooms, "the room view strip the lock opens onto");
    b.uses({"FlagManager", "AudioManager"});
  } else {
    b.uses({"AudioManager"});
  }
}

}  // namespace

void RegisterLockTypes(host::Registry& r) {
  RegisterLock<kKivabox1>(r);
  RegisterLock<kKivabox2>(r);
  RegisterLock<kKivabox3>(r);
  RegisterLock<kKivabox4>(r);
  RegisterLock<kKivabox5>(r);
  RegisterLock<kKivaboxDial>(r);
}

// The member bodies live in this file, so a new shape needs a line here as well as in
// RegisterLockTypes.
template class DigitLock<kKivabox1>;
template class DigitLock<kKivabox2>;
template class DigitLock<kKivabox3>;
template class DigitLock<kKivabox4>;
template class DigitLock<kKivabox5>;
template class DigitLock<kKivaboxDial>;

}  // namespace tobira
