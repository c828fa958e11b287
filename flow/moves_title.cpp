#include "flow/moves_title.h"

#include "audio/audio_manager.h"
#include "flow/links.h"
#include "flow/saved_progress.h"
#include "flow/scene_change.h"
#include "host/engine.h"
#include "state/flag_manager.h"
#include "state/resume_snapshot.h"

namespace tobira {

void MovesTitle::Start() {
  NetworkWindow->SetActive(false);
  if (NowLoding1) engine().Destroy(*NowLoding1, kCoverSeconds);
  if (ResumeButton) ResumeButton->SetActive(ResumeOffered(engine().store()));
}

void MovesTitle::Update() { CheckNetwork(NetworkWindow); }

// New game and continue share their steps, all in the tap's frame: the fade starts (the
// room loads 2 seconds later), the flags are cleared, the sound plays, and this component
// goes at the end of the frame, so no second tap starts another game.
void MovesTitle::NewScene() {
  FadeTo(transitions::kTitleToRoom);
  if (FlagManager* fm = FlagManager::Instance()) fm->ResetFlags();
  PlaySE(kStartSound);
  engine().Destroy(*this);
}

void MovesTitle::LoadScene() {
  FadeTo(transitions::kTitleToRoom);
  if (FlagManager* fm = FlagManager::Instance()) fm->ResetFlags();
  PlaySE(kStartSound);
  Load();
  engine().Destroy(*this);
}

// As continue, from the snapshot instead of the save; the room puts the stage, close-up and
// selection back when it opens.
void MovesTitle::ResumeScene() {
  FadeTo(transitions::kTitleToRoom);
  if (FlagManager* fm = FlagManager::Instance()) fm->ResetFlags();
  PlaySE(kStartSound);
  TakeResumeSnapshot(engine().store());
  engine().Destroy(*this);
}

void MovesTitle::Load() { ReadGameFlags(engine().store()); }

void MovesTitle::PrivacyPolicyPUSH() {
  OpenLink(engine().system().language() == host::Language::Japanese ? &LinkSettings::privacy_policy_ja
                                                                    : &LinkSettings::privacy_policy_en);
}

void RegisterMovesTitle(host::Registry& r) {
  r.Register<MovesTitle>(MovesTitle::kTypeName, "the title screen: new game, continue, resume, privacy policy")
      .field("NetworkWindow", &MovesTitle::NetworkWindow, "the notice shown while the device is offline")
      .field("NowLoding1", &MovesTitle::NowLoding1, "the loading cover, lifted 9 s after the title opens")
      .field("ResumeButton", &MovesTitle::ResumeButton, "shown while a resume snapshot waits (optional)")
      .op("NewScene", &MovesTitle::NewScene, "new game: all flags cleared, sound 2, fade to the room")
      .op("LoadScene", &MovesTitle::LoadScene,
          "continue: flags cleared then read from the save, sound 2, fade to the room")
      .op("ResumeScene", &MovesTitle::ResumeScene,
          "resume: flags cleared then read from the resume snapshot, sound 2, fade to the room")
      .op("PrivacyPolicyPUSH", &MovesTitle::PrivacyPolicyPUSH, "open the privacy policy (Japanese or English)")
      .uses({"FlagManager", "AudioManager", "FadeManager"});
}

}  // namespace tobira
