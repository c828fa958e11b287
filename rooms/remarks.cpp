/*
 * Answers a tap that had no effect: a Remark on the spot picks the line, and the scene's Remarks
 * shows it in a bubble, with a sound and sometimes a shake. Whether a tap had an effect is judged
 * by comparing the flags and strip positions with the snapshot left by the last Remarks::Update().
 * Remark::Refused() therefore has to run after the spot's other operations and before the next
 * Update(), which renews the snapshot. The same comparison takes the bubble down once the player
 * moves on.
 */
#include "rooms/remarks.h"

#include <algorithm>

#include "audio/audio_manager.h"
#include "host/engine.h"
#include "rooms/bubble_place.h"
#include "rooms/lock_wheels.h"
#include "rooms/moves.h"
#include "state/flag_manager.h"
#include "state/flag_table.h"
#include "state/flags.h"

namespace tobira {

namespace {

// The selection flags change with every slot tapped before a use: they are not an effect.
bool IsSelection(std::size_t i) {
  // Covers kSelected + 1 to kSelected + 10; kSelected itself is outside, so a change to it counts
  // as an effect.
  const auto first = static_cast<std::size_t>(kSelected) + 1;
  return i >= first && i < first + 10;
}

bool Under(const host::SceneObject* o, const host::ObjRef& ancestor) {
  // The walk starts at the object itself, so a strip counts as under itself. An empty ancestor
  // matches nothing, which makes MustStayClear() treat its controls as outside the strips.
  for (; o != nullptr; o = o->parent())
    if (ancestor && o == ancestor.get()) return true;
  return false;
}

// The controls a player needs next: everything outside the two strips (the menu button, the
// item bar, Look), and on them the arrows and a close-up's close control.
bool MustStayClear(const host::SceneObject& o, const host::ObjRef& rooms, const host::ObjRef& items) {
  if (!Under(&o, rooms) && !Under(&o, items)) return true;
  if (o.image && o.image->picture.starts_with("room/arrow")) return true;
  // Needs o.button to be set; CollectControls() checks that before it asks.
  return std::any_of(o.button->on_click.begin(), o.button->on_click.end(),
                     [](const host::Binding& b) { return b.type == "ItemWaku" && b.op == "ITEM_CLOSE"; });
}

bool IsAny(const host::SceneObject& o, const std::vector<host::ObjRef>& list) {
  return std::any_of(list.begin(), list.end(), [&](const host::ObjRef& r) { return r && r.get() == &o; });
}

// `over`: the object lies in a root drawn above the game (the ad banners): a bubble under it
// would not be seen at all.
void CollectControls(const host::SceneObject& o, BubbleGround& g, const host::SceneObject& spot,
                     const host::ObjRef& rooms, const host::ObjRef& items, const std::vector<host::ObjRef>& shake,
                     bool over) {
  // A hidden object hides its children too, so the whole branch is skipped.
  if (!o.active_self()) return;
  if (over && (o.image || o.text) && !o.ScreenRect().intersect(g.canvas).empty())
    g.keep_clear.push_back(o.ScreenRect());
  if (o.button && &o != &spot) {
    const host::Rect r = o.ScreenRect();
    // Neighbouring views sit a whole pitch away on their strip, so the canvas test drops controls
    // that are out of sight.
    if (!r.intersect(g.canvas).empty()) (MustStayClear(o, rooms, items) ? g.keep_clear : g.rather_clear).push_back(r);
  }
  // Pictures about to shake stay uncovered even when they are not buttons.
  if (IsAny(o, shake)) g.keep_clear.push_back(o.ScreenRect());
  for (const auto& c : o.children()) CollectControls(*c, g, spot, rooms, items, shake, over);
}
constexpr int kShakeFrames = 18;
constexpr float kShakeReach = 14;

}  // namespace

// ---- Remark ---------------------------------------------------------------------------

bool Remark::Holds() const {
  // The flags come first, so a lock is looked up only for a line that could otherwise be said.
  if (!FlagsHold(set, clear)) return false;
  if (lock.empty()) return true;
  const host::TypeInfo* type = engine().registry().Find(lock);
  const auto* wheels = type ? dynamic_cast<const LockWheels*>(engine().FindFirst(*type)) : nullptr;
  if (!wheels) {
    engine().log().Error("Remark on \"" + game_object().path() + "\": no lock \"" + lock + "\" in the scene");
    return false;
  }
  return wheels->ShowsCode();
}

// Returns a reference into this Remark, valid only as long as the component lives. An empty
// translation falls back to the English line.
const std::string& Remark::InLanguage() const {
  switch (engine().system().language()) {
    case host::Language::Japanese:
      return JapaneseText.empty() ? text : JapaneseText;
    case host::Language::Korean:
      return koreanText.empty() ? text : koreanText;
    case host::Language::ChineseTraditional:
      return ChineseText.empty() ? text : ChineseText;
    default:
      return text;
  }
}

void Remark::Refused() {
  auto* remarks = engine().FindFirst<Remarks>();
  if (!remarks) {
    engine().log().Error("Remark on \"" + game_object().path() + "\": the scene has no Remarks to say it");
    return;
  }
  if (remarks->Changed()) return;
  // One binding serves all the Remarks on the object: the first that holds speaks, so narrower
  // conditions must come before general ones.
  for (const auto& c : game_object().components())
    if (auto* r = dynamic_cast<Remark*>(c.get()); r && !r->destroyed() && r->Holds()) {
      remarks->Say(*r, game_object());
      return;
    }
}

// ---- Remarks --------------------------------------------------------------------------

void Remarks::Start() {
  if (Bubble) Bubble->SetActive(false);
  // Without a Moves in the scene both handles stay empty, and the position checks are skipped.
  if (auto* moves = engine().FindFirst<Moves>()) {
    rooms_ = moves->PanelRooms;
    items_ = moves->PanelItems;
  }
  Snapshot();
}

void Remarks::Snapshot() {
  if (auto* fm = FlagManager::Instance()) flags_ = fm->flags;
  if (rooms_) rooms_x_ = rooms_->local_position().x;
  if (items_) items_x_ = items_->local_position().x;
  sounds_ = engine().outputs().sounds.size();
}

void Remarks::Update() {
  // A line belongs to the view it was said in: it goes when its time is up or the player
  // moves on (another view or close-up, an item taken).
  if (until_ >= 0 && (engine().time() >= until_ || Changed())) {
    // A negative until_ means no line is showing.
    until_ = -1;
    if (Bubble) Bubble->SetActive(false);
  }
  // Must follow the Changed() test above; renewed earlier, the snapshot would hide the very change
  // that should close the bubble.
  Snapshot();
}

bool Remarks::Changed() const {
  if (auto* fm = FlagManager::Instance()) {
    // Equal sizes are also what makes indexing both lists in the loop below valid.
    if (fm->flags.size() != flags_.size()) return true;
    for (std::size_t i = 0; i < flags_.size(); ++i)
      if (!IsSelection(i) && fm->flags[i] != flags_[i]) return true;
  }
  // ShowStage() and ShowCloseup() place a strip at once, so an exact comparison is enough to
  // notice a move.
  if (rooms_ && rooms_->local_position().x != rooms_x_) return true;
  if (items_ && items_->local_position().x != items_x_) return true;
  return false;
}

bool Remarks::SoundPlayed() const { return engine().outputs().sounds.size() > sounds_; }

std::string Remarks::text() const {
  if (!showing()) return {};
  if (const auto& label = Bubble->text) return label->text;
  return {};
}

void Remarks::Say(const Remark& r, const host::SceneObject& spot) {
  // A tap that already made a sound since the snapshot keeps it, and the remark adds none.
  if (!SoundPlayed()) PlaySE(kSound);
  if (!r.shake.empty()) engine().StartRoutine(*this, Shake(r.shake));
  // Without a bubble the sound and the shake still answer the tap.
  if (!Bubble) return;
  if (Bubble->text) Bubble->text->text = r.InLanguage();
  // Near the spot (below a lock's answer, so the wheels stay in sight for the next try),
  // clear of the arrows, the menu button, the item bar and the banners; never off the canvas.
  BubbleGround ground;
  ground.spot = spot.ScreenRect();
  ground.size = Bubble->size();
  ground.below_first = !r.shake.empty();
  if (rooms_ && rooms_->parent()) ground.view = rooms_->parent()->ScreenRect();
  for (const auto& root : engine().roots())
    CollectControls(*root, ground, spot, rooms_, items_, r.shake, root->layer > 0);
  const host::Vec2 top_left = PlaceBubble(ground);
  const host::Vec2 size = ground.size;
  const host::Vec2 parent = Bubble->parent() ? Bubble->parent()->WorldCentre() : host::Vec2{};
  // PlaceBubble() gives a top-left corner with y down, while the local position is the centre,
  // measured from the parent with y up. A 400 by 100 bubble at (100, 50) has its centre at (300,
  // 100), hence x = 300 minus half the canvas width and y = half its height minus 100, each less
  // the parent's centre.
  Bubble->SetLocalPosition({top_left.x + size.x / 2 - host::kCanvasWidth / 2 - parent.x,
                            host::kCanvasHeight / 2 - (top_left.y + size.y / 2) - parent.y, 0});
  Bubble->SetActive(true);
  // A new line restarts the full time, even if another was still showing.
  until_ = engine().time() + kSeconds;
}

// A small shake, side to side and back to where each picture stood.
host::Routine Remarks::Shake(std::vector<host::ObjRef> objects) {
  // Pictures still displaced by an earlier shake go home first; otherwise their shifted position
  // would be recorded as the place to return to.
  for (auto& [o, at] : shaking_)
    if (o) o->SetLocalPosition(at);
  shaking_.clear();
  for (auto& o : objects)
    if (o) shaking_.emplace_back(o, o->local_position());
  for (int f = 1; f <= kShakeFrames; ++f) {
    // The side changes every two frames while the reach shrinks evenly: frame 1 is about +13.2,
    // frame 2 about -12.4, frame 3 about -11.7, frame 4 about +10.9, and frame 18 is 0.
    const float k = (f % 4 < 2 ? 1.0F : -1.0F) * kShakeReach * static_cast<float>(kShakeFrames - f) / kShakeFrames;
    for (auto& [o, at] : shaking_)
      if (o) o->SetLocalPosition({at.x + k, at.y, at.z});
    co_yield host::kNextFrame;
  }
  for (auto& [o, at] : shaking_)
    if (o) o->SetLocalPosition(at);
  shaking_.clear();
}

// An empty lock leaves only the flag conditions. A filled shake does more than move pictures:
// Say() then also asks for a place below the spot first.
void RegisterRemarkTypes(host::Registry& r) {
  r.Register<Remark>(Remark::kTypeName, "one line a spot says when a tap on it changes nothing")
      .field("text", &Remark::text, "the line in English, and in every language without its own")
      .field("JapaneseText", &Remark::JapaneseText, "the line in Japanese")
      .field("koreanText", &Remark::koreanText, "the line in Korean")
      .field("ChineseText", &Remark::ChineseText, "the line in Traditional Chinese")
      .field("set", &Remark::set, "flags that must all be set for this line")
      .field("clear", &Remark::clear, "flags that must all be clear for this line")
      .field("lock", &Remark::lock, "a lock's type: the line is said only while its wheels show the code")
      .field("shake", &Remark::shake, "pictures that shake as the line is said")
      .op("Refused", &Remark::Refused, "say this spot's line when the tap changed nothing (a sound, a line)");
  r.Register<Remarks>(Remarks::kTypeName, "the room's speech bubble that shows a spot's remark")
      .field("Bubble", &Remarks::Bubble, "the bubble shown while a line is said; its label holds the line",
             host::Part::Text)
      .uses({"FlagManager", AudioManager::kTypeName});
}

}  // namespace tobira
