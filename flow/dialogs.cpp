#include "flow/dialogs.h"

#include "flow/scene_change.h"
#include "host/engine.h"

namespace tobira {

namespace {
constexpr host::Vec3 kShown{0, 0, 0};
}

void TitleDaiarogu::TitleBotton() { engine().MoveTo(*Title1, kShown, 0); }

// Nothing is saved on the way out: progress since the last save stays only in memory.
void TitleDaiarogu::PushYesBot() {
  FadeTo(transitions::kDialogToTitle);
  HideBanners();
}

void TitleDaiarogu::PushNoBot() { engine().MoveTo(*Title1, kParked, 0); }

// The back key opens the dialog even when it is open already; other platforms have no
// back key, so it does nothing there.
void Daiarogu::Update() {
  if (engine().back_pressed() && engine().system().platform() == kBackKeyPlatform) engine().MoveTo(*End1, kShown, 0);
}

void Daiarogu::PushYes() { engine().system().Quit(); }

void Daiarogu::PushNo() { engine().MoveTo(*End1, kParked, 0); }

void RegisterDialogs(host::Registry& r) {
  r.Register<TitleDaiarogu>(TitleDaiarogu::kTypeName, "the dialog that asks before going back to the title")
      .field("Title1", &TitleDaiarogu::Title1, "the return-to-title dialog")
      .op("TitleBotton", &TitleDaiarogu::TitleBotton, "show the return-to-title dialog")
      .op("PushYesBot", &TitleDaiarogu::PushYesBot, "back to the title without saving; banners hidden")
      .op("PushNoBot", &TitleDaiarogu::PushNoBot, "hide the return-to-title dialog")
      .uses({"FadeManager"});
  r.Register<Daiarogu>(Daiarogu::kTypeName, "the quit dialog, opened by the back key")
      .field("End1", &Daiarogu::End1, "the quit dialog")
      .op("PushYes", &Daiarogu::PushYes, "quit the app")
      .op("PushNo", &Daiarogu::PushNo, "hide the quit dialog");
}

}  // namespace tobira
