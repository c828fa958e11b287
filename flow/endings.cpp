/*
 * Drives the ending scenes: music that follows the music flag, a cover removed after a delay, a
 * network check on each frame and a blinking offline picture. MoveEnd and EndSystem share
 * StartSceneMusic, the first with a separate source object and the second with its own.
 */
#include "flow/endings.h"

#include "flow/links.h"
#include "flow/scene_change.h"
#include "host/engine.h"
#include "state/flag_table.h"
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
  // EndBGM is dereferenced without a test and so must be set, while Cover1 may be left unset.
  StartSceneMusic(*EndBGM);
  if (Cover1) engine().Destroy(*Cover1, kCoverSeconds);
}

void MoveEnd::Update() { CheckNetwork(NetworkWindow); }

void MoveEnd::OnTitle() {
  FadeTo(transitions::kEndingToTitle);
  HideBanners();
}

void EndSystem::Start() { StartSceneMusic(game_object()); }

// Starting at the current clock avoids a backlog of blink steps for the time before this scene.
void NowNetwork::Start() { nextTime = engine().time(); }

void NowNetwork::Update() {
  if (!(engine().time() > nextTime && Flag(kOffline))) return;
  host::SceneObject* on1 = engine().Find(kIndicatorName);
  if (!on1 || !on1->image) return;  // no indicator now: try again next frame
  on1->image->enabled = !on1->image->enabled;
  // Adding to nextTime, not to the current time, keeps the steps on a fixed beat. With interval 1,
  // nextTime 10 and a clock at 13.5, the next four frames each toggle the picture until nextTime
  // reaches 14.
  nextTime += interval;
}

void RegisterEndingTypes(host::Registry& r) {
  r.Register<MoveEnd>(MoveEnd::kTypeName, "an ending scene: its music, cover, links and the way back to the title")
      .field("Cover1", &MoveEnd::Cover1, "the cover over the ending, lifted after 6 s")
      .field("NetworkWindow", &MoveEnd::NetworkWindow, "the notice shown while the device is offline")
      .field("EndBGM", &MoveEnd::EndBGM, "the ending's music source", host::Part::Audio)
      .op("OnTitle", &MoveEnd::OnTitle, "back to the title; banners hidden")
      .op_fn(
          "OnFollow", [](MoveEnd&) { OpenLink(&LinkSettings::twitter); }, "open the maker's account")
      .op_fn(
          "OnReview", [](MoveEnd&) { OpenLink(&LinkSettings::review); }, "open this app's store page")
      .op_fn(
          "GamesApp", [](MoveEnd&) { OpenLink(&LinkSettings::developer_apps); },
          "open the maker's other apps in the store")
      .uses({"FlagManager", "FadeManager"});
  r.Register<EndSystem>(EndSystem::kTypeName, "an ending's music on its own object, unless the music is off")
      .uses({"FlagManager"});
  r.Register<NowNetwork>(NowNetwork::kTypeName, "blinks the offline picture while the device is offline")
      .field("interval", &NowNetwork::interval, "seconds between two blink steps")
      .uses({"FlagManager"});
}

}  // namespace tobira
