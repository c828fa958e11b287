#include "puzzles/digit_lock.h"

#include "audio/audio_manager.h"
#include "rooms/moves.h"
#include "state/flags.h"

namespace tobira {

template <const LockSpec& kSpec>
void DigitLock<kSpec>::Start() {
  buttonNumber.fill(0);
  for (int b = 0; b < kSpec.wheels; ++b)
    if (!boxButton[static_cast<std::size_t>(b)])
      engine().log().Error(std::string(kTypeName) + " on \"" + gameObject().name() +
                           "\": boxButton gives no object for wheel " + std::to_string(b + 1) + " of " +
                           std::to_string(kSpec.wheels));
  if (static_cast<int>(boxPicture.size()) != kSpec.symbols)
    engine().log().Error(std::string(kTypeName) + " on \"" + gameObject().name() + "\": boxPicture lists " +
                         std::to_string(boxPicture.size()) + " pictures, the wheels have " +
                         std::to_string(kSpec.symbols) + " symbols");
}

template <const LockSpec& kSpec>
void DigitLock<kSpec>::PushBotton(int b) {
  PlaySE(kSpec.tap_sound);
  ChangeButtonNumberL(b);
}

template <const LockSpec& kSpec>
void DigitLock<kSpec>::ChangeButtonNumberL(int buttonNo) {
  int& value = buttonNumber[static_cast<std::size_t>(buttonNo)];
  value += 1;
  if (value >= kSpec.symbols) value = 0;
  const auto symbol = static_cast<std::size_t>(value);
  if (symbol >= boxPicture.size()) return;  // reported at scene start
  if (auto& image = boxButton[static_cast<std::size_t>(buttonNo)]->image) image->picture = boxPicture[symbol];
}

template <const LockSpec& kSpec>
void DigitLock<kSpec>::AnswerButton() {
  bool right = true;
  for (int b = 0; b < kSpec.wheels; ++b) right = right && wheel(b) == kSpec.code[static_cast<std::size_t>(b)];
  if (right && (kSpec.flag == kNoFlag || Flag(kSpec.flag))) {
    ShowOpenedStage();
    PlaySE(kOpenedSound);
  } else {
    PlaySE(kRefusedSound);
  }
}

template <const LockSpec& kSpec>
void DigitLock<kSpec>::ShowOpenedStage() {
  PlaceStage(PanelRooms, kSpec.stage);
}

namespace {

template <const LockSpec& kSpec>
void RegisterLock(host::Registry& r) {
  using Lock = DigitLock<kSpec>;
  auto b = r.Register<Lock>(Lock::kTypeName);
  for (int w = 0; w < kSpec.wheels; ++w)
    b.op_fn(
        "PushBotton" + std::to_string(w + 1), [w](Lock& l) { l.PushBotton(w); },
        "turn wheel " + std::to_string(w + 1) + " one step (sound " + std::to_string(kSpec.tap_sound) + ")");
  b.template field_fn<std::vector<host::ObjRef>>(
      "boxButton", host::FieldKind::ObjectList,
      [](Lock& l, const std::vector<host::ObjRef>& v) {
        for (std::size_t i = 0; i < l.boxButton.size(); ++i) l.boxButton[i] = i < v.size() ? v[i] : host::ObjRef{};
      },
      host::Part::Image);
  b.pictures("boxPicture", &Lock::boxPicture);
  if constexpr (Lock::kHasAnswer) {
    b.op("AnswerButton", &Lock::AnswerButton, "open onto stage " + std::to_string(kSpec.stage) + " on the right code");
    b.op(StageOpName(kSpec.stage), &Lock::ShowOpenedStage, "show stage " + std::to_string(kSpec.stage));
    b.field("PanelRooms", &Lock::PanelRooms);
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

template class DigitLock<kKivabox1>;
template class DigitLock<kKivabox2>;
template class DigitLock<kKivabox3>;
template class DigitLock<kKivabox4>;
template class DigitLock<kKivabox5>;
template class DigitLock<kKivaboxDial>;

}  // namespace tobira
