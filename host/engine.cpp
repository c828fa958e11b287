/*
 * Runs the scene graph frame by frame, giving input, component hooks, delayed calls, routines and
 * tweens their turns in a fixed order. Destroys and scene loads asked for during a frame wait in
 * queues until one late step applies them, so hooks do not lose the objects they are working on.
 * Removal has two stages: things are marked gone first, and RemoveDead then frees them along with
 * the work that was queued for them. Such work refers to its target by handle and checks it before
 * use.
 */
#include "host/engine.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <sstream>

#include "host/data_file.h"
#include "host/scene_loader.h"
#include "host/sound_manifest.h"

namespace host {

namespace {
Engine* g_current = nullptr;
constexpr double kDueSlack = 1e-9;  // float sums of frame times land a hair short
}  // namespace

Engine::Engine(const Registry& registry, Services services, std::string content_dir)
    : registry_(registry), services_(services), content_dir_(std::move(content_dir)) {
  // Engines may nest: the newest is the current one, and its destructor gives the place back to
  // the one before it.
  previous_current_ = g_current;
  g_current = this;
  if (services_.system) services_.system->set_log(&log_);
}

Engine::~Engine() {
  for (auto& r : roots_) r->MarkGone();
  // Routines are dropped while the scene objects still exist, because what they hold may refer to
  // those objects.
  routines_.clear();
  roots_.clear();
  if (g_current == this) g_current = previous_current_;
}

Engine* Engine::Current() { return g_current; }

SceneObject& Engine::detached() {
  if (!detached_) detached_ = std::make_unique<SceneObject>(this, "(missing object)");
  // A single placeholder, made on first need, stands in for every bad reference, and the error is
  // logged at most once per frame.
  if (detached_logged_frame_ != frame_) {
    detached_logged_frame_ = frame_;
    log_.Error("a rule used an object reference that is empty or destroyed; the step did nothing");
  }
  return *detached_;
}

// ---------------------------------------------------------------------------------------
// The frame. Every step of the engine happens here, in this order, once per frame.
void Engine::Frame(double dt) {
  dt_ = dt;
  time_ += dt;
  ++frame_;
  // While this is set, LoadSceneNow queues a load and does not carry it out.
  in_frame_ = true;
  expected_soon_.clear();            // (0) what may come next is named afresh by this frame's hooks
  DispatchInput();                   // (1) input events; each tap runs its control's operations in order
  StartPending();                    // (2) scene-start hooks of components that have not started
  UpdateAll();                       // (3) every-frame hooks, in scene order
  RunDueCalls();                     // (4) delayed calls that are due
  ResumeRoutines();                  // (5) routines resume
  AdvanceTweens();                   // (6) tweens advance
  ApplyDestroysAndLoads();           // (7) destroys and a requested scene load take effect
  services_.store->Commit();         // (8) the store commits the frame's writes
  if (drawing_) BuildDisplayList();  // (9) drawing, overlay pass last
  in_frame_ = false;
}
// ---------------------------------------------------------------------------------------

void Engine::VisitActive(const std::function<void(SceneObject&)>& f) const {
  for (const auto& r : roots_)
    WalkTree(*r, [&](SceneObject& o) {
      // False keeps the walk out of the object's children, so what lies below a hidden parent is
      // skipped even if its own flag is on.
      if (o.destroyed() || !o.active_self()) return false;
      f(o);
      return true;
    });
}

const std::vector<Component*>& Engine::ActiveComponents() {
  // The cached list is good only while structure_version_ stands still. A change to the tree that
  // did not advance it would leave stale pointers here.
  if (components_version_ != structure_version_) {
    active_components_.clear();
    CollectComponents(active_components_);
    components_version_ = structure_version_;
  }
  return active_components_;
}

void Engine::CollectComponents(std::vector<Component*>& out) const {
  VisitActive([&](SceneObject& o) {
    for (const auto& c : o.components())
      if (!c->destroyed()) out.push_back(c.get());
  });
}

SceneObject* Engine::Find(const std::string& name) const {
  SceneObject* found = nullptr;
  const bool is_path = name.find('/') != std::string::npos;
  VisitActive([&](SceneObject& o) {
    // The first match in walk order wins; the walk itself goes on, and the remaining visits do
    // nothing.
    if (found) return;
    if (is_path ? o.path() == name : o.name() == name) found = &o;
  });
  return found;
}

Component* Engine::FindFirst(const TypeInfo& type) const {
  Component* found = nullptr;
  VisitActive([&](SceneObject& o) {
    if (found) return;
    for (const auto& c : o.components())
      if (!c->destroyed() && &c->type() == &type) {
        found = c.get();
        return;
      }
  });
  return found;
}

// The mark goes on the root because ReplaceScene decides root by root what survives a scene
// change.
void Engine::Keep(SceneObject& obj) { obj.root()->MarkKept(); }

void Engine::Destroy(SceneObject& obj, double seconds) {
  // Even a destroy without delay is only queued, so the caller may go on using the object until
  // the queue is applied. A delayed one waits in delayed_ first, and RunDueCalls moves it to the
  // same queue when it falls due.
  if (seconds <= 0) {
    destroy_objects_.push_back(obj.handle());
    return;
  }
  delayed_.push_back({time_ + seconds, delayed_order_++, {}, nullptr, obj.handle(), {}});
}

void Engine::Destroy(Component& c, double seconds) {
  if (seconds <= 0) {
    destroy_components_.push_back(c.handle());
    return;
  }
  delayed_.push_back({time_ + seconds, delayed_order_++, {}, nullptr, {}, c.handle()});
}

SceneObject* Engine::CreateObject(const std::string& name, SceneObject* parent) {
  auto obj = std::make_unique<SceneObject>(this, name);
  if (parent) return parent->AddChild(std::move(obj));
  roots_.push_back(std::move(obj));
  return roots_.back().get();
}

Component* Engine::AddComponent(SceneObject& obj, const TypeInfo& type) {
  Component* c = obj.AddComponent(type.create());
  c->Attach(this, &obj, &type);
  // On a hidden object Awake is left to StartPending, which calls it in the first frame that finds
  // the object active.
  if (obj.active()) {
    c->MarkAwoken();
    c->Awake();
  }
  return c;
}

// ---- time-based work --------------------------------------------------------------------

void Engine::Invoke(Component& c, const std::string& op, double seconds) {
  // The name is looked up now, so a wrong one is logged where the call is made and not when it
  // would have run.
  const OpInfo* info = c.type().FindOp(op);
  if (!info) {
    log_.Error("delayed call of unknown operation " + c.type().name + "." + op);
    return;
  }
  // A non-null op marks the entry as a call; RunDueCalls and RemoveDead tell calls from delayed
  // destroys by it.
  delayed_.push_back({time_ + seconds, delayed_order_++, c.handle(), info, {}, {}});
}

void Engine::StartRoutine(Component& owner, Routine routine) {
  if (routine.done()) return;
  // The frame number lets ResumeRoutines pass over a routine in the frame that started it.
  routines_.push_back({owner.handle(), std::move(routine), frame_});
}

void Engine::MoveTo(SceneObject& obj, Vec3 target, float seconds) {
  // An object has at most one tween: a new move replaces the running one and starts from wherever
  // the object is now. SettledPosition relies on this when it returns the first match.
  std::erase_if(tweens_, [&](const Tween& t) { return t.obj.raw() == &obj; });
  if (seconds <= 0) {
    obj.SetLocalPosition(target);
    return;
  }
  tweens_.push_back({obj.handle(), obj.local_position(), target, seconds, 0, frame_});
}

Vec3 Engine::SettledPosition(const SceneObject& obj) const {
  for (const auto& t : tweens_)
    if (t.obj.raw() == &obj) return t.to;
  return obj.local_position();
}

bool Engine::IsMoving(const SceneObject& obj) const {
  return std::any_of(tweens_.begin(), tweens_.end(), [&](const Tween& t) { return t.obj.raw() == &obj; });
}

bool Engine::busy() const { return !routines_.empty() || !tweens_.empty() || !pending_loads_.empty(); }

double Engine::next_due() const {
  // Stays -1 when nothing is scheduled.
  double best = -1;
  for (const auto& d : delayed_)
    if (best < 0 || d.due < best) best = d.due;
  return best;
}

void Engine::RunDueCalls() {
  // Calls scheduled while running (for the same moment) wait for the next frame.
  std::vector<Delayed> due;
  for (auto it = delayed_.begin(); it != delayed_.end();) {
    // Ten frames of 0.1 add up to 0.9999999999999999, so without the slack a call due at 1.0 would
    // run a frame late. Due entries leave delayed_ before any handler runs, since a handler may
    // call Invoke and grow the vector.
    if (it->due <= time_ + kDueSlack) {
      due.push_back(std::move(*it));
      it = delayed_.erase(it);
    } else {
      ++it;
    }
  }
  // Earlier times go first, and calls due at the same time run in the order they were scheduled.
  std::stable_sort(due.begin(), due.end(), [](const Delayed& a, const Delayed& b) {
    return a.due < b.due || (a.due == b.due && a.order < b.order);
  });
  for (auto& d : due) {
    if (d.op) {
      // An earlier call in this batch may have ended the target, so the handle is asked again just
      // before the call.
      if (Component* c = d.target.get()) d.op->handler(*c);
    } else if (d.destroy_object) {
      destroy_objects_.push_back(d.destroy_object);
    } else if (d.destroy_component) {
      destroy_components_.push_back(d.destroy_component);
    }
  }
}

void Engine::ResumeRoutines() {
  // Index loop: a routine may start another routine while it runs.
  const std::size_t count = routines_.size();
  for (std::size_t i = 0; i < count; ++i) {
    auto& r = routines_[i];
    if (r.started_frame == frame_ || r.routine.done()) continue;
    Component* owner = r.owner.get();
    // A hidden owner pauses its routine without ending it: the entry stays in the list and resumes
    // once the owner is active again.
    if (!owner || !owner->game_object().active()) continue;
    r.routine.resume();
  }
  std::erase_if(routines_, [](const RunningRoutine& r) { return r.routine.done() || !r.owner.alive(); });
}

namespace {
// Fast at first and slow towards the end: at half the time, 0.5, the object has covered 1 - 0.5 *
// 0.5 = 0.75 of the way.
float EaseOut(float f) { return 1 - (1 - f) * (1 - f); }
}  // namespace

void Engine::AdvanceTweens() {
  for (auto& t : tweens_) {
    SceneObject* o = t.obj.get();
    // A tween made in this frame waits for the next, so the time that passed before it existed
    // does not count towards it.
    if (!o || t.started_frame == frame_) continue;
    t.elapsed += static_cast<float>(dt_);
    const float f = std::min(1.0F, t.elapsed / t.seconds);
    const float e = EaseOut(f);
    o->SetLocalPosition(
        {t.from.x + (t.to.x - t.from.x) * e, t.from.y + (t.to.y - t.from.y) * e, t.from.z + (t.to.z - t.from.z) * e});
    // Puts the object exactly on the target, free of the rounding in the blend above.
    if (f >= 1) o->SetLocalPosition(t.to);
  }
  std::erase_if(tweens_, [](const Tween& t) { return !t.obj.alive() || t.elapsed >= t.seconds; });
}

// ---- lifecycle ----------------------------------------------------------------------------

void Engine::Quit() {
  hook_snapshot_ = ActiveComponents();
  for (Component* c : hook_snapshot_)
    if (!c->destroyed()) c->OnApplicationQuit();
  // Commits here so that what the quit hooks wrote is stored without another frame having to run.
  services_.store->Commit();
}

void Engine::StartPending() {
  // A snapshot: hooks may create or destroy components while they run.
  hook_snapshot_ = ActiveComponents();
  // A component on an object that was hidden when its scene loaded wakes when first shown.
  for (Component* c : hook_snapshot_) {
    if (c->destroyed() || c->awoken()) continue;
    // Marked before the hook runs, so that no later pass wakes the component a second time.
    c->MarkAwoken();
    c->Awake();
  }
  // A separate pass, so that every live component in the snapshot is awake before the first Start
  // runs and may rely on the others.
  for (Component* c : hook_snapshot_) {
    if (c->destroyed() || c->started()) continue;
    c->MarkStarted();
    c->Start();
  }
}

void Engine::UpdateAll() {
  hook_snapshot_ = ActiveComponents();
  // A component added by a Start hook in this frame has not started itself, so its first Update
  // waits until the next frame has called its Start.
  for (Component* c : hook_snapshot_)
    if (!c->destroyed() && c->started()) c->Update();
}

void Engine::RemoveDead() {
  std::erase_if(roots_, [](const std::unique_ptr<SceneObject>& r) { return r->destroyed(); });
  for (auto& r : roots_) r->RemoveDead();
  std::erase_if(tweens_, [](const Tween& t) { return !t.obj.alive(); });
  std::erase_if(delayed_, [](const Delayed& d) {
    // An entry lives as long as the one handle it uses: the target for a call, otherwise the
    // object or the component to destroy.
    return d.op ? !d.target.alive() : (d.destroy_object ? !d.destroy_object.alive() : !d.destroy_component.alive());
  });
  std::erase_if(routines_, [](const RunningRoutine& r) { return !r.owner.alive(); });
}

void Engine::ApplyDestroysAndLoads() {
  // Destroys requested while loading (a duplicate removing itself) are applied in the same step.
  for (int round = 0; round < 4; ++round) {
    for (auto& h : destroy_objects_)
      if (SceneObject* o = h.get()) o->MarkGone();
    for (auto& h : destroy_components_)
      if (Component* c = h.get()) c->MarkGone();
    const bool any = !destroy_objects_.empty() || !destroy_components_.empty();
    destroy_objects_.clear();
    destroy_components_.clear();
    if (any) RemoveDead();
    // Only a load leads to another round. After four rounds whatever is still queued waits for the
    // next frame, so scenes that keep loading each other cannot hang this one.
    if (pending_loads_.empty()) break;
    // Takes the list out first, because hooks that run during a load may request further loads
    // while this loop is going.
    auto loads = std::move(pending_loads_);
    pending_loads_.clear();
    for (const auto& name : loads) LoadSceneFile(name);
  }
}

void Engine::AwakeAll(SceneObject& root) {
  WalkTree(root, [](SceneObject& o) {
    if (!o.active_self()) return false;
    for (const auto& c : o.components())
      if (!c->destroyed() && !c->awoken()) {
        c->MarkAwoken();
        c->Awake();
      }
    return true;
  });
}

std::optional<std::string> Engine::LoadSceneNow(const std::string& name) {
  // Hooks of the current scene may still be running, so inside a frame the load is put off. An
  // empty result then means queued, not loaded; a later failure reaches only the log.
  if (in_frame_) {
    RequestLoad(name);
    return std::nullopt;
  }
  return LoadSceneFile(name);
}

std::optional<std::string> Engine::LoadSceneFile(const std::string& name) {
  const std::string file = content_dir_ + "/scenes/" + name + ".yaml";
  std::error_code ec;
  if (!std::filesystem::exists(file, ec)) {
    std::string err = file + ": no such scene \"" + name + "\"";
    log_.Error(err);
    return err;
  }
  std::string err;
  const auto text = ReadDataFile(file, kMaxSceneFileBytes, &err);
  if (!text) {
    log_.Error(err);
    return err;
  }
  return Instantiate(*text, file, name);
}

std::optional<std::string> Engine::LoadSceneText(const std::string& text, const std::string& file,
                                                 const std::string& name) {
  return Instantiate(text, file, name);
}

std::optional<std::string> Engine::Instantiate(const std::string& text, const std::string& file,
                                               const std::string& name) {
  SceneLoader loader(*this, registry_, file);
  auto staged = loader.Load(text);
  // ReplaceScene is reached only with a complete set of new objects, so a scene that fails to load
  // leaves the current roots in place.
  if (!staged) {
    log_.Error(loader.error());
    return loader.error();
  }
  ReplaceScene(std::move(*staged), name);
  return std::nullopt;
}

void Engine::ReplaceScene(std::vector<std::unique_ptr<SceneObject>> staged, const std::string& name) {
  for (auto& r : roots_)
    if (!r->kept()) r->MarkGone();
  // Drops the press in progress so that it does not carry over into the new scene.
  pressed_ = {};
  RemoveDead();
  // The new roots are kept in a list of their own because an Awake hook may create objects and
  // grow roots_, which would break a loop over it.
  std::vector<SceneObject*> added;
  for (auto& s : staged) {
    added.push_back(s.get());
    roots_.push_back(std::move(s));
  }
  // Set before the hooks below, so that Awake already sees the new scene's name.
  scene_name_ = name;
  for (SceneObject* o : added) AwakeAll(*o);
  // A duplicate that removed itself while waking is gone before anything else sees it.
  for (auto& h : destroy_objects_)
    if (SceneObject* o = h.get()) o->MarkGone();
  for (auto& h : destroy_components_)
    if (Component* c = h.get()) c->MarkGone();
  destroy_objects_.clear();
  destroy_components_.clear();
  RemoveDead();
}

// ---- audio ----------------------------------------------------------------------------------

namespace {
int g_next_source = 1;
AudioSource& SourceOf(SceneObject& o) {
  if (!o.audio) o.audio.emplace();
  // An id of 0 means none given yet. The first use takes the next number from a counter shared by
  // the whole process, so two sources do not get the same id.
  if (o.audio->id == 0) o.audio->id = g_next_source++;
  return *o.audio;
}
}  // namespace

void Engine::Play(SceneObject& source) {
  AudioSource& a = SourceOf(source);
  const SoundManifest& manifest = SoundManifest::Of(content_dir_);
  const std::string clip = manifest.ResolveClip(a.clip);
  // An unknown clip is logged and leaves both the playing flag and the device as they were.
  if (clip.empty()) {
    log_.Error("audio source \"" + source.name() + "\" plays \"" + a.clip +
               "\", which the sound manifest does not name" +
               (manifest.load_error().empty() ? "" : " (" + manifest.load_error() + ")"));
    return;
  }
  a.playing = true;
  services_.audio->Play(a.id, clip, a.volume, a.loop);
}

void Engine::Stop(SceneObject& source) {
  AudioSource& a = SourceOf(source);
  a.playing = false;
  services_.audio->Stop(a.id);
}

void Engine::SetVolume(SceneObject& source, float volume) {
  AudioSource& a = SourceOf(source);
  // Kept on the source as well as sent to the device, because the next Play or PlayOneShot takes
  // its volume from here.
  a.volume = volume;
  services_.audio->SetVolume(a.id, volume);
}

void Engine::PlayOneShot(SceneObject& source, const std::string& clip) {
  AudioSource& a = SourceOf(source);
  // The clip goes to the device as given, without the manifest lookup that Play makes, so the
  // caller must pass a path under content/sounds.
  services_.audio->PlayOneShot(clip, a.volume);
}

}  // namespace host
