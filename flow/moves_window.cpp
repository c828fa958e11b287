#include "flow/moves_window.h"

#include <utility>

#include "audio/audio_manager.h"
#include "flow/links.h"
#include "flow/saved_progress.h"
#include "flow/scene_change.h"
#include "host/engine.h"
#include "host/store.h"
#include "state/flag_table.h"
#include "state/flags.h"

namespace tobira {

namespace {

constexpr host::Vec3 kOpen{0, 0, 0};
// Negative because 0 is a flag in use, the offline flag.
constexpr int kNoFlag = -1;

// One row per window operation. Steps, in this order: set `sets_flag`, play sound 8, hide
// the saved notice when `hides_notice`, move `window` to `to` over `seconds` (0: at once).
// A window's closed position must be its position in the scene file.
struct WindowMove {
  const char* op;
  // A member pointer, because the table is constant and shared: RunWindowMove applies it to the
  // component it was called on.
  host::ObjRef MovesWindow::*window;
  host::Vec3 to;
  float seconds;
  int sets_flag = kNoFlag;
  bool hides_notice = false;
  const char* meaning;
};

constexpr float kSlide = MovesWindow::kMoveSeconds;
constexpr WindowMove kWindowMoves[] = {
    {.op = "OpenHowtoplay",
     .window = &MovesWindow::Howto,
     .to = kOpen,
     .seconds = kSlide,
     .meaning = "open how to play"},
    {.op = "CloseHowtoplay",
     .window = &MovesWindow::Howto,
     .to = {-3000, 0, 0},
     .seconds = kSlide,
     .sets_flag = kHowtoSeen,
     .meaning = "close how to play (seen: flag 148)"},
    {.op = "CloseStory",
     .window = &MovesWindow::storywindow,
     .to = {-7500, 0, 0},
     .seconds = 0,
     .sets_flag = kStorySeen,
     .meaning = "close the story at once (seen: flag 147)"},
    {.op = "MenuOpen", .window = &MovesWindow::Menuwindow, .to = kOpen, .seconds = kSlide, .meaning = "open the menu"},
    {.op = "MenuClose",
     .window = &MovesWindow::Menuwindow,
     .to = {3000, 0, 0},
     .seconds = kSlide,
     .hides_notice = true,
     .meaning = "close the menu and its saved notice"},
    {.op = "SNSOpen",
     .window = &MovesWindow::SNSwindow,
     .to = kOpen,
     .seconds = kSlide,
     .meaning = "open the links window"},
    {.op = "SNSClose",
     .window = &MovesWindow::SNSwindow,
     .to = {-6500, 0, 0},
     .seconds = kSlide,
     .meaning = "close the links window"},
    {.op = "HintOpen", .window = &MovesWindow::HintWindow, .to = kOpen, .seconds = kSlide, .meaning = "open the hints"},
    {.op = "HintClose",
     .window = &MovesWindow::HintWindow,
     .to = {-9000, 0, 0},
     .seconds = kSlide,
     .meaning = "close the hints"},
};

void RunWindowMove(MovesWindow& w, const WindowMove& m) {
  if (m.sets_flag != kNoFlag) SetFlag(m.sets_flag);
  PlaySE(MovesWindow::kWindowSound);
  if (m.hides_notice) {
    w.seikou->SetActive(false);
    w.savefailed->SetActive(false);
  }
  w.engine().MoveTo(*(w.*m.window), m.to, m.seconds);
}

// The pages of the links window, each opened as it stands in the settings.
struct LinkOp {
  const char* op;
  std::string LinkSettings::*page;
  const char* meaning;
};

constexpr LinkOp kLinkOps[] = {
    {"OnBBSgoto", &LinkSettings::forum, "open the game's forum thread"},
    {"OnYouTube", &LinkSettings::video, "open the game's video"},
    {"FollowTwitter", &LinkSettings::twitter, "open the maker's account"},
    {"FollowFacebook", &LinkSettings::facebook, "open the maker's page"},
    {"GamesApp", &LinkSettings::developer_apps, "open the maker's other apps in the store"},
};

// The child of the could-not-save notice that says each reason, in the player's language.
constexpr std::pair<host::StoreFault, const char*> kFailureLines[] = {
    {host::StoreFault::Full, "Full"},         {host::StoreFault::Locked, "Locked"},
    {host::StoreFault::ReadOnly, "ReadOnly"}, {host::StoreFault::Refused, "Refused"},
    {host::StoreFault::NotKept, "NotKept"},
};

}  // namespace

void MovesWindow::Start() {
  NetworkWindow->SetActive(false);
  seikou->SetActive(false);
  savefailed->SetActive(false);
  if (!Flag(kHowtoSeen)) engine().MoveTo(*Howto, kOpen, 0);
  if (!Flag(kStorySeen)) engine().MoveTo(*storywindow, kOpen, 0);
}

void MovesWindow::Update() { CheckNetwork(NetworkWindow); }

// The notice says only what has happened: the 256 writes are committed here, together, and
// "saved" waits for them to land. The commit never waits for another program, so a held
// store costs the tap no time.
void MovesWindow::Save() {
  host::KeyValueStore& store = engine().store();
  WriteGameFlags(store);
  store.Commit();
  const host::CommitStatus status = store.Status();
  if (!status.waiting) {
    savefailed->SetActive(false);
    PlaySE(kSavedSound);
    seikou->SetActive(true);
    return;
  }
  seikou->SetActive(false);
  for (const auto& [fault, line] : kFailureLines)
    if (host::SceneObject* o = savefailed->FindChild(line)) o->SetActive(fault == status.fault);
  savefailed->SetActive(true);
}

void RegisterMovesWindow(host::Registry& r) {
  auto w =
      r.Register<MovesWindow>(MovesWindow::kTypeName, "the room's windows: story, how to play, menu, links, hints");
  w.field("storywindow", &MovesWindow::storywindow, "the story window, open until closed once")
      .field("seikou", &MovesWindow::seikou, "the saved notice")
      .field("savefailed", &MovesWindow::savefailed, "the could-not-save notice: a child for each reason")
      .field("Howto", &MovesWindow::Howto, "the how-to-play window, open until closed once")
      .field("Menuwindow", &MovesWindow::Menuwindow, "the menu window with save, links and music")
      .field("NetworkWindow", &MovesWindow::NetworkWindow, "the notice shown while the device is offline")
      .field("SNSwindow", &MovesWindow::SNSwindow, "the window of outside links")
      .field("HintWindow", &MovesWindow::HintWindow, "the hints window")
      .op("Save", &MovesWindow::Save, "save all flags; once they land, sound 0 and the saved notice, else why not")
      .uses({"FlagManager", "AudioManager"});
  for (const WindowMove& m : kWindowMoves)
    w.op_fn(
        m.op, [&m](MovesWindow& self) { RunWindowMove(self, m); }, m.meaning);
  for (const LinkOp& l : kLinkOps)
    w.op_fn(
        l.op, [page = l.page](MovesWindow&) { OpenLink(page); }, l.meaning);
}

}  // namespace tobira
