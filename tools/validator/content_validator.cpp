/*
 * Checks a content folder in two passes and gathers the faults in one sorted list. The first pass
 * walks the YAML of the scene files, where nodes still have lines, and checks bindings, components
 * and pictures against the registry and the disk. The second loads the scenes in one headless
 * engine and looks at the built objects, for picture names that templates fill in and for the
 * room's strips. Both passes share the findings and the set of pictures already checked, so the
 * walk has to come first: it reports a missing picture with its line, and the second pass then
 * leaves that picture alone.
 */
#include "tools/validator/content_validator.h"

#include <yaml-cpp/yaml.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <ostream>
#include <set>

#include "app/game_registry.h"
#include "host/engine.h"
#include "host/registry.h"
#include "host/store.h"
#include "items/closeups.h"
#include "platform/headless/headless_backend.h"
#include "rooms/moves.h"

namespace tobira::tools {

namespace {

namespace fs = std::filesystem;

// The room whose stages and close-ups must each show a picture of their own.
constexpr const char* kRoomScene = "room1";

// A name built from template variables is checked once the loader has built it.
bool Templated(const std::string& s) { return s.find('{') != std::string::npos; }

// Meant for a single Run: the findings and both sets fill up as it goes and are never cleared.
class Validator {
 public:
  explicit Validator(std::string content) : content_(std::move(content)) {}
  std::vector<Finding> Run();

 private:
  // One fault can come up twice in a walk: a picture inside an image map is checked by the image
  // case and again when Walk reaches its picture key. File, line and message form the key, so only
  // the first is kept.
  void Add(const std::string& file, int line, const std::string& message) {
    if (seen_.insert(file + ":" + std::to_string(line) + ":" + message).second)
      findings_.push_back({file, line, message});
  }
  // yaml-cpp counts lines from 0, a Finding from 1. A node without a mark has line -1, which comes
  // out as 0, the value for no line.
  static int Line(const YAML::Node& n) { return n.Mark().line + 1; }
  // An empty name or one starting with "standin:" needs no file. A name starting with a slash is
  // tested as it stands; others are looked up under pictures/.
  [[nodiscard]] bool PictureExists(const std::string& picture) const {
    if (picture.empty() || picture.rfind("standin:", 0) == 0) return true;
    if (!picture.empty() && picture[0] == '/') return fs::is_regular_file(picture);
    return fs::is_regular_file(fs::path(content_) / "pictures" / picture);
  }
  void CheckPicture(const std::string& file, const YAML::Node& n, const std::string& picture) {
    if (Templated(picture)) return;
    // Recorded before the test, so that CheckBuilt does not report a missing picture again without
    // its line. Templated names have returned by now and stay unrecorded, which leaves them to
    // CheckBuilt.
    checked_pictures_.insert(picture);
    if (!PictureExists(picture)) Add(file, Line(n), "missing picture \"" + picture + "\" (not under pictures/)");
  }
  void CheckBinding(const std::string& file, const YAML::Node& n);
  void CheckComponent(const std::string& file, const YAML::Node& c);
  void Walk(const std::string& file, const YAML::Node& n);
  void CheckBuilt(const std::string& file);
  void CheckStrip(const std::string& file, const host::SceneObject& strip, int count, float pitch, const char* what,
                  const char* placeholder, const std::function<std::string(int)>& name);

  std::string content_;
  const host::Registry& registry_ = tobira::GameRegistry();
  std::vector<Finding> findings_;
  std::set<std::string> seen_;
  std::set<std::string> checked_pictures_;
  std::unique_ptr<host::Engine> engine_;
};

void Validator::CheckBinding(const std::string& file, const YAML::Node& n) {
  if (!n.IsScalar()) return;  // the loader says what a binding must be
  const std::string& label = n.Scalar();
  if (Templated(label)) return;
  // The label splits at its first dot: "A.b" asks type A for operation b. A label with no dot gets
  // the same finding as one with an unknown type.
  const auto dot = label.find('.');
  const host::TypeInfo* type = dot == std::string::npos ? nullptr : registry_.Find(label.substr(0, dot));
  if (!type) {
    Add(file, Line(n), "binding \"" + label + "\" names no component type");
    return;
  }
  if (!type->FindOp(label.substr(dot + 1))) {
    std::vector<std::string> ops;
    // Type and operation together, so the label is compared with names of its own form.
    for (const auto& op : type->ops) ops.push_back(type->name + "." + op.name);
    std::string near;
    for (const auto& s : host::Registry::Nearest(label, ops)) near += (near.empty() ? "" : ", ") + s;
    Add(file, Line(n), "unknown operation " + label + (near.empty() ? "" : " (nearest: " + near + ")"));
  }
}

void Validator::CheckComponent(const std::string& file, const YAML::Node& c) {
  std::string name;
  YAML::Node fields;
  if (c.IsScalar()) {
    name = c.Scalar();
  } else if (c.IsMap() && c.size() == 1) {
    name = c.begin()->first.Scalar();
    fields = c.begin()->second;
  } else {
    return;  // the loader reports the shape
  }
  if (Templated(name)) return;
  const host::TypeInfo* type = registry_.Find(name);
  if (!type) {
    Add(file, Line(c), "unknown component type \"" + name + "\"");
    return;
  }
  // A component given by its name alone stops here, with no fields to check.
  if (!fields || !fields.IsMap()) return;
  for (const auto& kv : fields) {
    const std::string field = kv.first.Scalar();
    if (Templated(field)) continue;
    const host::FieldInfo* info = type->FindField(field);
    if (!info) {
      Add(file, Line(kv.first), name + " has no field \"" + field + "\"");
      continue;
    }
    if (info->kind == host::FieldKind::Picture && kv.second.IsScalar())
      CheckPicture(file, kv.second, kv.second.Scalar());
    if (info->kind == host::FieldKind::PictureList && kv.second.IsSequence())
      for (const auto& p : kv.second)
        if (p.IsScalar()) CheckPicture(file, p, p.Scalar());
  }
}

// Every binding, component and picture the file names, wherever it stands (objects,
// prefabs, patches), with its line.
void Validator::Walk(const std::string& file, const YAML::Node& n) {
  if (n.IsSequence()) {
    for (const auto& e : n) Walk(file, e);
    return;
  }
  if (!n.IsMap()) return;
  for (const auto& kv : n) {
    // A key that is not a scalar matches no case below, but its value is still walked.
    const std::string key = kv.first.IsScalar() ? kv.first.Scalar() : "";
    const YAML::Node& v = kv.second;
    if ((key == "button" || key == "on_change") && v.IsSequence()) {
      for (const auto& b : v) CheckBinding(file, b);
    } else if (key == "components" && v.IsSequence()) {
      for (const auto& c : v) CheckComponent(file, c);
    } else if (key == "image") {
      if (v.IsScalar()) CheckPicture(file, v, v.Scalar());
      if (v.IsMap() && v["picture"] && v["picture"].IsScalar()) CheckPicture(file, v["picture"], v["picture"].Scalar());
    } else if (key == "picture" && v.IsScalar()) {
      CheckPicture(file, v, v.Scalar());  // a dropdown option's
    }
    // Values handled above are walked too, since they can hold further maps that name bindings or
    // pictures.
    Walk(file, v);
  }
}

// What only the built scene shows: pictures named through template variables, and the
// room's stages and close-ups.
void Validator::CheckBuilt(const std::string& file) {
  // A built object has no line to give, so the finding carries its path. Recording the picture
  // first means one finding for a picture that many objects show.
  auto check = [&](const host::SceneObject& o) {
    if (o.image && !checked_pictures_.count(o.image->picture)) {
      checked_pictures_.insert(o.image->picture);
      if (!PictureExists(o.image->picture))
        Add(file, 0, "missing picture \"" + o.image->picture + "\" on " + o.path() + " (not under pictures/)");
    }
  };
  for (const auto& r : engine_->roots())
    if (!r->kept()) host::WalkTree(*r, check);
  const Moves* moves = nullptr;
  for (const auto& r : engine_->roots())
    if (!moves && !r->kept())
      if (const host::SceneObject* o =
              host::FindInTree(*r, [](const host::SceneObject& x) { return x.GetComponent<Moves>() != nullptr; }))
        moves = o->GetComponent<Moves>();
  if (!moves || fs::path(file).stem() != kRoomScene) return;
  // The pitch goes in negated, so stage panels are expected at +kStagePitch * i, while close-ups,
  // below, stand at -kCloseupPitch * i. Place 0 is called stage 1.
  if (const host::SceneObject* rooms = moves->PanelRooms.get())
    CheckStrip(file, *rooms, Moves::kStages, -Moves::kStagePitch, "stage", kPlaceholderStage,
               [](int i) { return std::to_string(i + 1); });
  if (const host::SceneObject* items = moves->PanelItems.get())
    CheckStrip(file, *items, Moves::kCloseups, Moves::kCloseupPitch, "close-up", kPlaceholderCloseup,
               [](int i) { return CloseupName(i); });
}

// Each place on a strip must show a panel with a picture of its own: not the placeholder,
// and not the same pictures as another place. Place i is shown with the strip at pitch * i,
// so its panel stands at -pitch * i on the strip.
void Validator::CheckStrip(const std::string& file, const host::SceneObject& strip, int count, float pitch,
                           const char* what, const char* placeholder, const std::function<std::string(int)>& name) {
  // Maps a set of pictures to the first place that shows it. A multiset ignores the order of the
  // objects but counts repeats, so a, a, b differs from a, b.
  std::map<std::multiset<std::string>, int> first_with;
  for (int i = 0; i < count; ++i) {
    const float x = -pitch * static_cast<float>(i);
    const host::SceneObject* panel = nullptr;
    // Positions are floats, hence the tolerance. With a pitch of -100, place 2 is expected at x =
    // 200: a panel at 199.6 matches, one at 200.5 does not. If several match, the last is taken.
    for (const auto& c : strip.children())
      if (std::abs(c->local_position().x - x) < 0.5F && std::abs(c->local_position().y) < 0.5F && c->image)
        panel = c.get();
    const std::string label = std::string(what) + " " + name(i);
    if (!panel) {
      Add(file, 0, label + " has no panel with a picture on " + strip.name());
      continue;
    }
    if (panel->image->picture == placeholder || panel->image->picture.empty()) {
      Add(file, 0,
          label + " (" + panel->path() + ") shows the shared placeholder \"" + placeholder +
              "\", no picture of its own");
      // Leaving here keeps placeholders out of first_with, so they are not reported as duplicates
      // of each other as well.
      continue;
    }
    // The pictures drawn on it, apart from its controls (arrows and rings look alike everywhere).
    std::multiset<std::string> pictures;
    host::WalkTree(*panel, [&](const host::SceneObject& o) {
      if (o.image && !o.button && o.active_self()) pictures.insert(o.image->picture);
    });
    // emplace keeps the entry already there: if places 0, 4 and 9 look the same, 4 and 9 are both
    // reported against 0.
    auto [it, fresh] = first_with.emplace(pictures, i);
    if (!fresh)
      Add(file, 0,
          label + " shows the same pictures as " + what + " " + name(it->second) + " (" + panel->image->picture + ")");
  }
}

std::vector<Finding> Validator::Run() {
  const fs::path scenes = fs::path(content_) / "scenes";
  std::vector<std::string> files;
  std::error_code ec;
  // With ec, a folder that cannot be opened gives an empty loop instead of an exception, and the
  // test below reports it.
  for (const auto& e : fs::directory_iterator(scenes, ec))
    if (e.is_regular_file() && e.path().extension() == ".yaml") files.push_back(e.path().stem().string());
  if (ec) {
    Add("scenes", 0, "cannot read the scene folder: " + ec.message());
    return findings_;
  }
  // Directory order is unspecified; sorting makes the load order the same on each run.
  std::sort(files.begin(), files.end());
  // A file another file includes is a part of that scene, not a scene of its own.
  std::set<std::string> parts;
  for (const auto& f : files) {
    const std::string rel = "scenes/" + f + ".yaml";
    try {
      const YAML::Node doc = YAML::LoadFile((scenes / (f + ".yaml")).string());
      Walk(rel, doc);
      if (doc.IsMap() && doc["include"] && doc["include"].IsSequence())
        for (const auto& inc : doc["include"])
          if (inc.IsScalar()) parts.insert(fs::path(inc.Scalar()).stem().string());
    } catch (const YAML::Exception& e) {
      // A file that could not be opened has no mark, so its line comes out as 0. The file stays in
      // the list and is still loaded below.
      Add(rel, e.mark.line + 1, e.msg);
    }
  }
  // Each scene through the registry, after the first scene that keeps the managers, as in
  // the game.
  platform::HeadlessBackend backend;
  host::MemoryStore store;
  engine_ =
      std::make_unique<host::Engine>(registry_, host::Services{&backend.audio(), &store, &backend.system()}, content_);
  engine_->log().set_echo(false);
  std::vector<std::string> order;
  if (std::find(files.begin(), files.end(), "splash") != files.end()) order.emplace_back("splash");
  for (const auto& f : files)
    if (f != "splash" && !parts.count(f)) order.push_back(f);
  for (const auto& f : order) {
    // A returned value is the load error. The engine is the same for all scenes, so what an
    // earlier one keeps is there for the next.
    if (auto err = engine_->LoadSceneNow(f)) {
      // "content/scenes/room1.yaml:42: message": keep the file and line apart.
      std::string msg = *err, where = "scenes/" + f + ".yaml";
      int line = 0;
      const auto at = msg.find(".yaml:");
      if (at != std::string::npos) {
        const auto start = msg.rfind("scenes/", at);
        const auto colon = msg.find(':', at + 6);
        if (start != std::string::npos && colon != std::string::npos) {
          where = msg.substr(start, at + 5 - start);
          line = std::atoi(msg.substr(at + 6, colon - at - 6).c_str());
          msg = msg.substr(colon + 1);
          while (!msg.empty() && msg[0] == ' ') msg.erase(0, 1);
        }
      }
      // The walk may have named the same fault already, on the same line.
      bool known = false;
      // The loader may word a fault differently, which Add would not see as a repeat, so file and
      // line decide. Errors without a line are not matched this way.
      for (const auto& seen : findings_) known = known || (line > 0 && seen.file == where && seen.line == line);
      if (!known) Add(where, line, msg);
      // A scene that failed to load is not given to CheckBuilt.
      continue;
    }
    CheckBuilt("scenes/" + f + ".yaml");
  }
  std::stable_sort(findings_.begin(), findings_.end(), [](const Finding& a, const Finding& b) {
    return a.file != b.file ? a.file < b.file : a.line < b.line;
  });
  return findings_;
}

}  // namespace

std::vector<Finding> ValidateContent(const std::string& content_dir) { return Validator(content_dir).Run(); }

void PrintFindings(const std::vector<Finding>& findings, std::ostream& out) {
  for (const auto& f : findings)
    out << f.file << (f.line > 0 ? ":" + std::to_string(f.line) : "") << ": " << f.message << "\n";
  out << (findings.empty() ? "OK: no findings.\n" : std::to_string(findings.size()) + " findings.\n");
}

}  // namespace tobira::tools
