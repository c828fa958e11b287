// The game's scene changes, one row per transition, and the steps that go with leaving a
// scene: the fade through FadeManager, hiding both banners, and the per-frame network check
// that the title, the room and the endings share.
#pragma once

#include "host/scene_object.h"

namespace tobira {

// One transition: the scene loaded and the seconds of each half of its fade.
struct Transition {
  const char* scene;
  float interval;
};

// Every transition the game makes, named by where it leads from.
namespace transitions {
inline constexpr Transition kSplashToTitle{.scene = "title", .interval = 0};
inline constexpr Transition kSplashToConsent{.scene = "gdpr", .interval = 0};
inline constexpr Transition kConsentToTitle{.scene = "title", .interval = 3};
inline constexpr Transition kTitleToRoom{.scene = "room1", .interval = 2};  // new game and continue
inline constexpr Transition kDialogToTitle{.scene = "title", .interval = 2};
inline constexpr Transition kRoomToEnding1{.scene = "ending1", .interval = 2};
inline constexpr Transition kRoomToEnding2{.scene = "ending2", .interval = 2};
inline constexpr Transition kEndingToTitle{.scene = "title", .interval = 3};
}  // namespace transitions

// Starts the fade to `t.scene` on the run's FadeManager and returns at once.
void FadeTo(const Transition& t);

// Hides the top and the bottom banner before a scene is left.
void HideBanners();

// Online: hide `notice` and clear flag 0. Offline: show it and set flag 0.
void CheckNetwork(host::ObjRef& notice);

}  // namespace tobira
