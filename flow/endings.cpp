#include "flow/endings.h"

#include "flow/flow_flags.h"
#include "flow/links.h"
#include "flow/scene_change.h"
#include "host/engine.h"
#include "state/flags.h"

namespace tobira {

void StartSceneMusic(host::SceneObject& source) {
  host::Engine& engine = source.engine();
  if (Flag(kMusicOff))
    engine.Stop(source);
  else
    engine.Play(source);
}

void MoveEnd::Start() {
  StartSceneMusic(*EndBGM);
  if (Cover1) engine().Destroy(*Cover1, kCoverSeconds);
}

void MoveEnd::Update() { CheckNetwork(NetworkWindow); }

void MoveEnd::OnTitle() {
  FadeTo(transitions::kEndingToTitle);
  HideBanners();
}

void EndSystem::Start() { StartSceneMusic(game_object()); }

void NowNetwork::Start() { nextTime = engine().time(); }

void NowNetwork::Update() {
  if (!(engine().time() > nextTime && Flag(kOffline))) return;
  host::SceneObject* on1 = engine().Find(kIndicatorName);
  if (!on1 || !on1->image) return;  // no indicator now: try again next frame
  on1->image->enabled = !on1->image->enabled;
  nextTime += interval;
}

void RegisterEndingTypes(host::Registry& r) {
  r.Register<MoveEnd>(MoveEnd::kTypeName)
      .field("Cover1", &MoveEnd::Cover1)
      .field("NetworkWindow", &MoveEnd::NetworkWindow)
      .field("EndBGM", &MoveEnd::EndBGM, host::Part::Audio)
      .op("OnTitle", &MoveEnd::OnTitle, "back to the title; banners hidden")
      .op_fn(
          "OnFollow", [](MoveEnd&) { OpenLink(&host::LinkSettings::twitter); }, "open the maker's account")
      .op_fn(
          "OnReview", [](MoveEnd&) { OpenLink(&host::LinkSettings::review); }, "open this app's store page")
      .op_fn(
          "GamesApp", [](MoveEnd&) { OpenLink(&host::LinkSettings::developer_apps); },
          "open the maker's other apps in the store")
      .uses({"FlagManager", "FadeManager"});
  r.Register<EndSystem>(EndSystem::kTypeName).uses({"FlagManager"});
  r.Register<NowNetwork>(NowNetwork::kTypeName).field("interval", &NowNetwork::interval).uses({"FlagManager"});
}

}  // namespace tobira
