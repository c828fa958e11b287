// The combination locks of the room and the free-turning dial: a row of wheels that turn
// one step per tap (showing their symbol picture) and, on a lock, an answer button that
// opens onto a stage when the wheels show the code and the lock's flag, if any, is set.
// The five locks and the dial share this shape and differ only in their LockShape.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "host/component.h"
#include "host/registry.h"
#include "host/scene_object.h"
#include "rooms/lock_wheels.h"
#include "state/flag_table.h"

namespace tobira {

struct LockShape {
  const char* type_name;
  int wheels;
  int symbols;              // per wheel: 10 (0-9) or 8 (0-7)
  std::array<int, 4> code;  // wheel 1 first
  int flag;                 // the flag an answer needs, or kNoFlag
  int stage;                // opens onto this stage; 0 on the dial, which has no answer
  int tap_sound;
};

inline constexpr int kNoFlag = -1;
inline constexpr int kOpenedSound = 4;
inline constexpr int kRefusedSound = 5;

template <const LockShape& kShape>
class DigitLock : public LockWheels {
 public:
  static constexpr const char* kTypeName = kShape.type_name;
  static constexpr bool kHasAnswer = kShape.stage != 0;

  std::array<host::ObjRef, kShape.wheels> boxButton;  // the wheel pictures, wheel 1 first
  std::vector<std::string> boxPicture;                // entry k: the picture of symbol k
  host::ObjRef PanelRooms;                            // locks only: the room view strip

  // Scene start: every wheel at 0; the pictures keep what the scene gave them.
  void Start() override;
  // PushBotton1..: the tap sound, then wheel b (from 0) turns one step.
  void PushBotton(int b);
  // Opens onto the lock's stage (sound 4) or refuses (sound 5).
  void AnswerButton();
  // The lock's own placement of the room strip (STAGE016 on the first lock, ...).
  void ShowOpenedStage();

  [[nodiscard]] int wheel(int b) const { return buttonNumber[static_cast<std::size_t>(b)]; }
  [[nodiscard]] bool ShowsCode() const override;

 private:
  void ChangeButtonNumberL(int buttonNo);
  std::array<int, kShape.wheels> buttonNumber{};
};

inline constexpr LockShape kKivabox1{.type_name = "Kivabox1Answer",
                                     .wheels = 4,
                                     .symbols = 10,
                                     .code = {4, 3, 8, 5},
                                     .flag = kStage63Reached,
                                     .stage = 16,
                                     .tap_sound = 3};
inline constexpr LockShape kKivabox2{.type_name = "Kivabox2Answer",
                                     .wheels = 3,
                                     .symbols = 10,
                                     .code = {9, 5, 7},
                                     .flag = kNoFlag,
                                     .stage = 50,
                                     .tap_sound = 3};
inline constexpr LockShape kKivabox3{.type_name = "Kivabox3Answer",
                                     .wheels = 4,
                                     .symbols = 8,
                                     .code = {2, 5, 7, 4},
                                     .flag = kItem6UsedAfterPassage,
                                     .stage = 54,
                                     .tap_sound = 3};
inline constexpr LockShape kKivabox4{.type_name = "Kivabox4Answer",
                                     .wheels = 3,
                                     .symbols = 10,
                                     .code = {8, 2, 3},
                                     .flag = kItem3Taken,
                                     .stage = 70,
                                     .tap_sound = 3};
inline constexpr LockShape kKivabox5{.type_name = "Kivabox5Answer",
                                     .wheels = 3,
                                     .symbols = 10,
                                     .code = {7, 3, 4},
                                     .flag = kNoFlag,
                                     .stage = 84,
                                     .tap_sound = 3};
// The dial: one eight-symbol wheel, no answer; turning it only changes its picture.
inline constexpr LockShape kKivaboxDial{
    .type_name = "kivabox", .wheels = 1, .symbols = 8, .code = {}, .flag = kNoFlag, .stage = 0, .tap_sound = 7};

using Kivabox1Answer = DigitLock<kKivabox1>;
using Kivabox2Answer = DigitLock<kKivabox2>;
using Kivabox3Answer = DigitLock<kKivabox3>;
using Kivabox4Answer = DigitLock<kKivabox4>;
using Kivabox5Answer = DigitLock<kKivabox5>;
using kivabox = DigitLock<kKivaboxDial>;

void RegisterLockTypes(host::Registry& r);

}  // namespace tobira
