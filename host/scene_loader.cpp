// Scene file format (content/scenes/NAME.yaml):
//
//   prefabs:                 # object trees defined once, placed many times
//     arrow: {size: [160, 160], image: ui/arrow.svg, button: ["Moves.STAGE{to:03}"]}
//   objects:                 # the scene's root objects, in drawing order
//     - name: Managers
//       components: [FlagManager, {AudioManager: {se: true}}]
//     - name: Stage{n:03}    # {n}, {n:03}, {n+1:03}, {n*2-1} fill in template variables
//       repeat: {var: n, from: 1, to: 125, step: [2500, 0]}
//       children:
//         - {prefab: arrow, vars: {to: 2}, pos: [400, 0]}
//
// `include: [room1_windows.yaml]` adds the objects and prefabs of other files of
// content/scenes/ after this file's own.
//
// Object keys: name, prefab, vars, repeat, patch, active, pos, rot, size, layer, keep, mask,
// modal, image, text, button, slider, dropdown, audio, components, children. A prefab's keys are
// overridden by the placement's; `patch: {Child: {...}}` overrides keys of a prefab's child.
//
// A file is one YAML document; a key appears once in a map, and an alias may not sit inside
// the node it names. So that any file loads or fails in bounded time and memory:
//   - a scene file (and each included file) is at most 1 MiB; YAML nests at most 64 deep;
//   - includes nest at most 4 deep and name regular files of content/scenes/;
//   - objects nest at most 32 deep (children and prefab placements together), and a prefab
//     may not place itself, directly or through other prefabs;
//   - a scene builds at most 10000 objects and 10000 components, and at most 64 MiB of text;
//   - a repeat runs at most 10001 times; template numbers, constants and results stay
//     within -1000000000..1000000000, and a template width is at most 16 digits;
//   - whole numbers fit an int; positions, sizes and repeat steps are within 10000000;
//     a text size is 1 to 1000, a dropdown shows 1 to 100 rows of 1 to 1920 units.
#include "host/scene_loader.h"

#include <yaml-cpp/yaml.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <map>
#include <set>
#include <sstream>
#include <unordered_map>
#include <utility>

#include "host/data_file.h"
#include "host/engine.h"
#include "host/registry.h"

namespace host {

namespace {

// The loader's own checks throw this, and Load turns it into "file:line: message". It carries no
// file name, because Impl::file already names the file being worked on at the moment of the throw.
struct LoadError {
  int line;
  std::string message;
};

// Template arithmetic is 64-bit on every CPU (a long has 32 bits on 32-bit phones).
using Vars = std::map<std::string, std::int64_t>;

// The main file is at depth 0, so a chain of four includes loads and a fifth is refused. The same
// limit stops a file that includes itself.
constexpr int kMaxIncludeDepth = 4;
constexpr int kMaxObjectDepth = 32;
constexpr std::size_t kMaxObjects = 10000;
constexpr std::size_t kMaxComponents = 10000;
constexpr std::size_t kMaxTextBytes = std::size_t{64} << 20;
// This bounds to - from, so the number of runs is one more: from 0 to 10000 makes 10001 objects.
constexpr int kMaxRepeatSpan = 10000;
// Two factors within this bound multiply to at most 1000000000000000000, and a signed 64-bit
// integer holds about nine times that, so a template step cannot overflow before its result is
// checked.
constexpr int kMaxTemplateValue = 1000000000;
constexpr int kMaxTemplateWidth = 16;
// A float holds whole numbers exactly up to 16777216, so a whole coordinate within this limit is
// stored without rounding.
constexpr float kMaxCoordinate = 1e7F;
constexpr int kMaxTextSize = 1000;
constexpr int kMaxDropdownRows = 100;
constexpr float kMaxRowHeight = 1920;

// A node that tests false, unlike YAML::Node(), which is a defined null.
YAML::Node Absent() { return YAML::Node(YAML::NodeType::Undefined); }

// The loader only reads a parsed document, and looks into it through const nodes: yaml-cpp's
// non-const operator[] adds an entry for every key it does not find, and assigning one node
// to another merges their memory, so either would grow a document kept across loads.
struct KeptDocuments {
  // Zero, the initial value, turns keeping off; KeepParsedSceneFiles changes it.
  std::size_t max_files = 0;
  // Keyed by the whole text and not by the path: an edited file misses its old entry and is parsed
  // again, and two files with equal text share one document.
  std::unordered_map<std::string, YAML::Node> by_text;
};
// One store for the whole program, so a document parsed for one loader also serves the next one.
KeptDocuments& Kept() {
  static KeptDocuments kept;
  return kept;
}

// ParseYaml, or the document kept from an earlier load of the same text.
std::optional<YAML::Node> ParseSceneText(const std::string& text, YamlFault* fault) {
  KeptDocuments& kept = Kept();
  if (kept.max_files == 0) return ParseYaml(text, fault);
  // Copying a YAML::Node copies a reference and not the tree, so the caller gets the very document
  // that later loads will read. A change made through it would show up in those loads.
  if (const auto it = kept.by_text.find(text); it != kept.by_text.end()) return it->second;
  auto doc = ParseYaml(text, fault);
  if (doc) {
    // A full store is emptied as a whole. With max_files at 2, a third distinct text drops the
    // first two and becomes the only entry. A document still in use survives this, because its
    // nodes share ownership of their memory.
    if (kept.by_text.size() >= kept.max_files) kept.by_text.clear();
    kept.by_text.emplace(text, *doc);
  }
  return doc;
}

const std::set<std::string>& ObjectKeys() {
  static const std::set<std::string> keys = {"name", "prefab", "vars",   "repeat",   "patch", "active",     "pos",
                                             "rot",  "size",   "layer",  "keep",     "mask",  "modal",      "image",
                                             "text", "button", "slider", "dropdown", "audio", "components", "children"};
  return keys;
}

// yaml-cpp counts lines from 0, while error messages count from 1.
int LineOf(const YAML::Node& n) { return n.Mark().line + 1; }

// Because this never returns, functions such as Bool and TypeNamed can end in a call to it without
// a return value after it.
[[noreturn]] void Fail(const YAML::Node& n, std::string msg) { throw LoadError{LineOf(n), std::move(msg)}; }

// Fills {expr} in a scalar: var, var*K, var+K, var-K, with an optional :0W width.
std::string Substitute(const YAML::Node& at, const std::string& s, const Vars& vars) {
  // Text without a brace comes back unchanged. There is no escape for '{': each one opens an
  // expression and needs its '}'.
  if (s.find('{') == std::string::npos) return s;
  std::string out;
  for (std::size_t i = 0; i < s.size();) {
    if (s[i] != '{') {
      out.push_back(s[i++]);
      continue;
    }
    const std::size_t close = s.find('}', i);
    if (close == std::string::npos) Fail(at, "unclosed '{' in \"" + s + "\"");
    std::string expr = s.substr(i + 1, close - i - 1);
    int width = 0;
    // The width is split off before the arithmetic is read. from_chars has to consume everything
    // up to the end, so "{n:3x}" is refused, and so are an empty and a negative width.
    if (auto colon = expr.find(':'); colon != std::string::npos) {
      const char* first = expr.data() + colon + 1;
      const char* last = expr.data() + expr.size();
      auto [ptr, ec] = std::from_chars(first, last, width);
      if (ec != std::errc() || ptr != last || first == last || *first == '-' || width > kMaxTemplateWidth)
        Fail(at, "a template width is a number of digits up to " + std::to_string(kMaxTemplateWidth) + ", found \"{" +
                     expr + "}\"");
      expr = expr.substr(0, colon);
    }
    // The name is the leading run of letters, digits and underscores, and the rest is pairs of
    // operator and number. In "{n*2-1}" with n = 5 the name is "n", and the two steps give 10 and
    // then 9.
    std::size_t p = 0;
    while (p < expr.size() && (std::isalnum(static_cast<unsigned char>(expr[p])) || expr[p] == '_')) ++p;
    const std::string var = expr.substr(0, p);
    auto it = vars.find(var);
    if (it == vars.end()) Fail(at, "unknown template variable \"" + var + "\" in \"" + s + "\"");
    std::int64_t value = it->second;
    // Steps apply from left to right without precedence: "{n+1*2}" with n = 3 gives 8, not 5.
    while (p < expr.size()) {
      const char op = expr[p++];
      std::int64_t k = 0;
      auto [ptr, ec] = std::from_chars(expr.data() + p, expr.data() + expr.size(), k);
      if (ec != std::errc()) Fail(at, "bad template expression \"{" + expr + "}\"");
      p = static_cast<std::size_t>(ptr - expr.data());
      // Both sides within the range, so no step below can overflow 64 bits.
      if (k < -kMaxTemplateValue || k > kMaxTemplateValue || value < -kMaxTemplateValue || value > kMaxTemplateValue)
        Fail(at, "template numbers stay within " + std::to_string(-kMaxTemplateValue) + ".." +
                     std::to_string(kMaxTemplateValue) + " in \"{" + expr + "}\"");
      if (op == '*')
        value *= k;
      else if (op == '+')
        value += k;
      else if (op == '-')
        value -= k;
      else
        Fail(at, "bad template expression \"{" + expr + "}\"");
      if (value < -kMaxTemplateValue || value > kMaxTemplateValue)
        Fail(at, "template arithmetic leaves " + std::to_string(-kMaxTemplateValue) + ".." +
                     std::to_string(kMaxTemplateValue) + " in \"{" + expr + "}\"");
    }
    // The digits are padded without the sign, which goes in front afterwards: 7 at width 3 gives
    // "007", and -5 gives "-005", one character wider.
    std::string num = std::to_string(value < 0 ? -value : value);
    while (static_cast<int>(num.size()) < width) num.insert(num.begin(), '0');
    if (value < 0) num.insert(num.begin(), '-');
    out += num;
    i = close + 1;
  }
  return out;
}

// An object's description seen through its layers: a patch from an enclosing prefab
// placement, the placement itself, then the prefab it uses (and that prefab's prefab).
struct Layered {
  std::vector<YAML::Node> layers;  // highest priority first
  Vars vars;
  std::vector<std::string> prefabs;  // the prefabs it is made of

  std::map<std::string, YAML::Node> top;  // each key's value from the highest layer that has it

  // Indexes the keys once: looking each one up in every layer costs far more per object.
  void IndexKeys() {
    // emplace leaves an existing key alone, so walking down from the highest layer keeps the
    // highest value. Values are replaced whole and not merged: a placement's "text: {size: 40}"
    // hides the prefab's entire text map. Keys that combine several layers (vars, patch,
    // components, children) are therefore read from the layers themselves.
    for (const auto& l : layers)
      for (const auto& kv : l) top.emplace(kv.first.Scalar(), kv.second);
  }
  [[nodiscard]] YAML::Node Get(const std::string& key) const {
    auto it = top.find(key);
    return it == top.end() ? Absent() : it->second;
  }
  // With a patch in force the front layer is the patch, so an error about the object as a whole,
  // such as a missing name, is reported at the patch's line.
  [[nodiscard]] const YAML::Node& where() const { return layers.front(); }
};

// A component whose fields wait until all objects exist, because a field may name an object built
// later. Variables and file name are copied, since both change as building goes on. The component
// pointer holds as long as the scene's root list owns the objects.
struct PendingComponent {
  Component* component;
  const TypeInfo* type;
  YAML::Node fields;
  Vars vars;
  int line;
  std::string file;
};

// One control's operations, resolved after building. The list pointer leads into the button or
// slider stored inside the object, so that part must not be emplaced again before the binding is
// resolved.
struct PendingBinding {
  std::vector<Binding>* list;
  YAML::Node node;
  Vars vars;
  std::string control;
  std::string file;
};

// The objects a dropdown names as its captions, looked up once the name index exists. An undefined
// node means that the file gave none.
struct PendingCaption {
  SceneObject* object;
  YAML::Node caption, caption_image;
  Vars vars;
  std::string file;
};

}  // namespace

// Loads a scene in two passes over shared state. The first, LoadDocument through Build, creates
// the objects and queues components, bindings and captions; the second, driven by
// SceneLoader::Load, indexes the names and resolves the queues. Nothing clears these members
// afterwards, so one instance serves one load.
struct SceneLoader::Impl {
  Engine& engine;
  const Registry& registry;
  // The file that errors are blamed on. Code that moves on to a node from another file has to set
  // this first, or a line number is printed with the wrong file name.
  std::string file;
  std::map<std::string, YAML::Node> prefabs;  // by name; a later file's replaces an earlier one
  std::vector<PendingComponent> components;
  std::vector<PendingBinding> bindings;
  std::vector<PendingCaption> captions;
  // In building order, a parent before its children. It feeds the name index and the limit on
  // objects.
  std::vector<SceneObject*> all_objects;
  std::vector<std::vector<std::string>> placing;  // per object being built: its prefabs
  std::size_t text_bytes = 0;

  Impl(Engine& e, const Registry& r, std::string f) : engine(e), registry(r), file(std::move(f)) {}

  // One file's objects (and its includes' after them); errors name the file they are in.
  void LoadDocument(const YAML::Node& doc, std::vector<std::unique_ptr<SceneObject>>& roots, int depth) {
    if (!doc.IsMap()) throw LoadError{1, "a scene file is a map with \"objects\" (and \"prefabs\", \"include\")"};
    for (const auto& kv : doc) {
      const std::string k = kv.first.Scalar();
      if (k != "objects" && k != "prefabs" && k != "include")
        Fail(kv.first, "unknown scene key \"" + k + "\" (objects, prefabs, include)");
    }
    // Prefabs are stored before the objects are built, so an object may use one written further
    // down in the same file. Includes are read after both, so this file's objects cannot place a
    // prefab that only one of its includes defines.
    if (const YAML::Node p = doc["prefabs"]) {
      if (!p.IsMap()) Fail(p, "prefabs is a map of names to objects");
      for (const auto& kv : p) {
        // Erase and emplace replace only the map's reference. Assigning to the YAML::Node already
        // stored there would instead change the earlier document it refers to, which may be kept
        // for other loads.
        prefabs.erase(kv.first.Scalar());
        prefabs.emplace(kv.first.Scalar(), kv.second);
      }
    }
    const YAML::Node objects = doc["objects"];
    if (objects && !objects.IsSequence()) Fail(objects, "objects is a list");
    if (!objects && !doc["include"]) throw LoadError{1, "a scene file needs a list \"objects\""};
    if (objects)
      for (const auto& o : objects) Build(o, {}, Absent(), nullptr, roots);
    if (const YAML::Node inc = doc["include"]) {
      if (!inc.IsSequence()) Fail(inc, "include is a list of scene files");
      if (depth >= kMaxIncludeDepth) Fail(inc, "includes nest more than " + std::to_string(kMaxIncludeDepth) + " deep");
      for (const auto& f : inc) {
        if (!f.IsScalar() || f.Scalar().empty()) Fail(f, "an include is the name of a file of content/scenes/");
        const std::string name = f.Scalar();
        // ".." is refused wherever it stands, even in "a..b.yaml", and so is a leading slash. A
        // name in a subfolder, "windows/left.yaml", passes.
        if (name.find("..") != std::string::npos || name.find('/') == 0)
          Fail(f, "include names a file of content/scenes/");
        const std::string path = engine.content_dir() + "/scenes/" + name;
        std::string error;
        const auto text = ReadDataFile(path, kMaxSceneFileBytes, &error);
        if (!text) Fail(f, "cannot read included file " + error);
        // The outer name is put back only when the include has loaded. After a throw, file still
        // holds the included path, and that is the name Load prints.
        const std::string outer = file;
        file = path;
        YamlFault fault;
        const auto sub = ParseSceneText(*text, &fault);
        if (!sub) throw LoadError{fault.line, fault.message};
        LoadDocument(*sub, roots, depth + 1);
        file = outer;
      }
    }
  }

  // Numbers, booleans and names are read through here too, so templates work in them and their
  // characters count toward the text limit. A null is not a scalar and fails, so callers that
  // accept null test for it first.
  std::string Str(const YAML::Node& n, const Vars& vars) {
    if (!n.IsScalar()) Fail(n, "expected a text value");
    std::string s = Substitute(n, n.Scalar(), vars);
    // Aliases and repeats multiply text: the whole scene's is bounded.
    text_bytes += s.size();
    if (text_bytes > kMaxTextBytes)
      Fail(n, "the scene builds more than " + std::to_string(kMaxTextBytes >> 20) + " MiB of text");
    return s;
  }
  float Num(const YAML::Node& n, const Vars& vars) {
    const std::string s = Str(n, vars);
    char* end = nullptr;
    const float v = std::strtof(s.c_str(), &end);
    // strtof has to stop at the terminating NUL, which refuses "12px". A number too large for a
    // float, such as "1e99", becomes infinity and fails the finite test.
    if (s.empty() || end == nullptr || *end != '\0' || !std::isfinite(v))
      Fail(n, "expected a number, found \"" + s + "\"");
    return v;
  }
  // A whole number from lo to hi (any int unless told).
  int Int(const YAML::Node& n, const Vars& vars, int lo = std::numeric_limits<int>::min(),
          int hi = std::numeric_limits<int>::max()) {
    const std::string s = Str(n, vars);
    char* end = nullptr;
    // Reading a double accepts "1e3" as 1000 and "5.0" as 5, while "2.5" fails the floor test. A
    // double holds each 32-bit integer exactly, so the range test is exact. It has to come before
    // the cast, which is undefined for a value that does not fit an int.
    const double v = std::strtod(s.c_str(), &end);
    if (s.empty() || end == nullptr || *end != '\0' || !std::isfinite(v))
      Fail(n, "expected a number, found \"" + s + "\"");
    if (v != std::floor(v)) Fail(n, "expected a whole number, found \"" + s + "\"");
    if (v < lo || v > hi)
      Fail(n, "expected a whole number from " + std::to_string(lo) + " to " + std::to_string(hi) + ", found \"" + s +
                  "\"");
    return static_cast<int>(v);
  }
  // A number within -limit..limit.
  float Bounded(const YAML::Node& n, const Vars& vars, float limit) {
    const float v = Num(n, vars);
    if (std::fabs(v) > limit)
      Fail(n,
           "expected a number within " + std::to_string(static_cast<long>(limit)) + ", found \"" + n.Scalar() + "\"");
    return v;
  }
  bool Bool(const YAML::Node& n, const Vars& vars) {
    const std::string s = Str(n, vars);
    // The comparison is case-sensitive: "True" is refused.
    if (s == "true" || s == "yes" || s == "on") return true;
    if (s == "false" || s == "no" || s == "off") return false;
    Fail(n, "expected true or false, found \"" + s + "\"");
  }
  Color ColorOf(const YAML::Node& n, const Vars& vars) {
    if (n.IsSequence()) {
      if (n.size() < 3 || n.size() > 4) Fail(n, "a colour is [r, g, b] or [r, g, b, a] from 0 to 1");
      Color c{Num(n[0], vars), Num(n[1], vars), Num(n[2], vars), n.size() == 4 ? Num(n[3], vars) : 1};
      return c;
    }
    const std::string s = Str(n, vars);
    // The length is tested first so that each two-character cut lies inside the string. "#ff8000"
    // gives 255/255 = 1, 128/255 = about 0.5 and 0, with alpha 1 because the last pair is absent.
    if (s.size() != 7 && s.size() != 9) Fail(n, "a colour is \"#rrggbb\" or \"#rrggbbaa\"");
    auto hex = [&](std::size_t i) { return static_cast<float>(std::stoi(s.substr(i, 2), nullptr, 16)) / 255.0F; };
    try {
      return {hex(1), hex(3), hex(5), s.size() == 9 ? hex(7) : 1};
    } catch (...) {
      Fail(n, "a colour is \"#rrggbb\" or \"#rrggbbaa\"");
    }
  }
  std::vector<float> Nums(const YAML::Node& n, const Vars& vars, std::size_t min, std::size_t max, const char* what,
                          float limit = kMaxCoordinate) {
    // The argument what completes the error text, as in "expected size: [w, h]". The elements are
    // checked one at a time, so a bad number is reported at its own line and not at the list's.
    if (!n.IsSequence() || n.size() < min || n.size() > max) Fail(n, std::string("expected ") + what);
    std::vector<float> out;
    for (const auto& e : n) out.push_back(Bounded(e, vars, limit));
    return out;
  }

  // Runs on each layer separately, so a misspelt key is reported where it is written, be it in a
  // patch, a placement or a prefab. Keys are compared as they stand, without filling in templates.
  void CheckKeys(const YAML::Node& n) {
    if (!n.IsMap()) Fail(n, "an object is a map of keys");
    for (const auto& kv : n) {
      const std::string k = kv.first.Scalar();
      if (!ObjectKeys().count(k)) {
        std::vector<std::string> known(ObjectKeys().begin(), ObjectKeys().end());
        Fail(kv.first, "unknown object key \"" + k + "\" (nearest: " + Registry::Nearest(k, known, 2)[0] + ")");
      }
    }
  }

  // Stacks an object's descriptions from highest to lowest priority: the patch, the placement,
  // then the chain of prefabs. A patched placement of a prefab that itself uses another prefab
  // ends up with four layers.
  Layered MakeLayered(const YAML::Node& node, const Vars& inherited, const YAML::Node& patch) {
    Layered layered;
    layered.vars = inherited;
    if (patch) {
      CheckKeys(patch);
      layered.layers.push_back(patch);
    }
    CheckKeys(node);
    layered.layers.push_back(node);
    YAML::Node cur = node;
    const YAML::Node& look = cur;  // rebound by reset, read through a const view
    std::set<std::string> seen;
    std::vector<YAML::Node> var_layers;
    while (look["prefab"]) {
      // Only inherited variables are known at this point. The placement's own vars are read after
      // the loop, so they cannot choose which prefab is used.
      const std::string name = Str(look["prefab"], layered.vars);
      // This set catches a chain of "prefab" keys that comes back to a name already visited, which
      // would otherwise loop here forever. The search through placing catches the other case, a
      // prefab met again among its own descendants.
      if (!seen.insert(name).second) Fail(look["prefab"], "prefab \"" + name + "\" uses itself");
      for (const auto& outer : placing)
        if (std::find(outer.begin(), outer.end(), name) != outer.end())
          Fail(look["prefab"], "prefab \"" + name + "\" places itself inside itself");
      layered.prefabs.push_back(name);
      const auto found = prefabs.find(name);
      if (found == prefabs.end()) Fail(look["prefab"], "unknown prefab \"" + name + "\"");
      const YAML::Node& p = found->second;
      CheckKeys(p);
      layered.layers.push_back(p);
      cur.reset(p);  // rebind: plain assignment would overwrite the node it refers to
    }
    layered.IndexKeys();
    // Variables: a prefab's own defaults first, overridden by the placement's.
    for (auto it = layered.layers.rbegin(); it != layered.layers.rend(); ++it) {
      // Going from the lowest layer up lets a higher one overwrite: a prefab's "to: 1" and a
      // placement's "to: 2" leave 2. A prefab's default also replaces an inherited variable of the
      // same name, unless a higher layer sets it again.
      if (const YAML::Node v = std::as_const(*it)["vars"]) {
        if (!v.IsMap()) Fail(v, "vars is a map of names to whole numbers");
        for (const auto& kv : v) layered.vars[kv.first.Scalar()] = Int(kv.second, layered.vars);
      }
    }
    return layered;
  }

  void Build(const YAML::Node& node, const Vars& inherited, const YAML::Node& patch, SceneObject* parent,
             std::vector<std::unique_ptr<SceneObject>>& roots, Vec3 offset = {}) {
    if (!node.IsMap()) Fail(node, "an object is a map of keys");
    if (const YAML::Node rep = node["repeat"]) {
      if (!rep.IsMap() || !rep["var"] || !rep["from"] || !rep["to"])
        Fail(rep, "repeat needs var, from and to (and optionally step: [dx, dy])");
      // Read with no variables, so the loop variable's name cannot itself be a template.
      const std::string var = Str(rep["var"], {});
      // With both ends within 1000000000 the difference to - from is at most 2000000000, below the
      // int maximum of 2147483647, so the subtraction further down cannot overflow.
      const int from = Int(rep["from"], inherited, -kMaxTemplateValue, kMaxTemplateValue);
      const int to = Int(rep["to"], inherited, -kMaxTemplateValue, kMaxTemplateValue);
      std::vector<float> step = {0, 0, 0};
      if (rep["step"]) {
        step = Nums(rep["step"], inherited, 2, 3, "step: [dx, dy]");
        // A step of two numbers gets a z of 0.
        step.resize(3, 0);
      }
      // Equal ends pass and build one object.
      if (to < from) Fail(rep, "repeat runs from a number to a larger one");
      if (to - from > kMaxRepeatSpan)
        Fail(rep, "a repeat runs at most " + std::to_string(kMaxRepeatSpan + 1) + " times");
      for (int i = from; i <= to; ++i) {
        Vars v = inherited;
        v[var] = i;
        // The shift counts from the first number, so the first copy stays at its own position.
        // From 1 with step [2500, 0], the copy for 3 is moved by 2 * 2500 = 5000.
        const auto k = static_cast<float>(i - from);
        BuildOne(node, node, v, patch, parent, roots,
                 {offset.x + step[0] * k, offset.y + step[1] * k, offset.z + step[2] * k});
      }
      return;
    }
    BuildOne(node, node, inherited, patch, parent, roots, offset);
  }

  void BuildOne(const YAML::Node& at, const YAML::Node& node, const Vars& inherited, const YAML::Node& patch,
                SceneObject* parent, std::vector<std::unique_ptr<SceneObject>>& roots, Vec3 offset) {
    (void)at;
    if (all_objects.size() >= kMaxObjects)
      Fail(node, "a scene has at most " + std::to_string(kMaxObjects) + " objects");
    // placing has one entry for each object now being built, from the root down to this one's
    // parent, so its size is the number of ancestors. Level 32 sees 31 entries and is built; level
    // 33 sees 32 and is refused.
    if (static_cast<int>(placing.size()) >= kMaxObjectDepth)
      Fail(node, "objects nest more than " + std::to_string(kMaxObjectDepth) + " deep");
    // This has to come before the push onto placing. MakeLayered searches that list for the
    // prefabs named here, and with this object already on it each prefab would seem to contain
    // itself.
    Layered layered = MakeLayered(node, inherited, patch);
    // The prefabs this object is made of stay on the list while its children are built,
    // so a prefab that ends up inside itself is caught at the placement that closes the loop.
    placing.push_back(layered.prefabs);
    // The destructor removes the entry on each way out, a throw included, so the list again
    // describes just the ancestors when the next sibling is built.
    struct Pop {
      std::vector<std::vector<std::string>>& list;
      ~Pop() { list.pop_back(); }
    } pop{placing};
    const Vars& vars = layered.vars;
    YAML::Node name_node = layered.Get("name");
    if (!name_node) Fail(layered.where(), "an object needs a name");
    auto obj = std::make_unique<SceneObject>(&engine, Str(name_node, vars));
    // Ownership moves to the parent or the root list right after this. Moving a unique_ptr leaves
    // the object at its address, so this raw pointer stays usable here and in the queues.
    SceneObject* o = obj.get();
    if (parent)
      parent->AddChild(std::move(obj));
    else
      roots.push_back(std::move(obj));
    all_objects.push_back(o);

    if (auto n = layered.Get("active")) o->SetActive(Bool(n, vars));
    Vec3 pos{};
    if (auto n = layered.Get("pos")) {
      auto p = Nums(n, vars, 2, 3, "pos: [x, y] or [x, y, z]");
      pos = {p[0], p[1], p.size() > 2 ? p[2] : 0};
    }
    // The repeat's shift is added to whichever layer's pos won, so a patched pos still steps. The
    // sum needs its own limit test: 9000000 plus 1000 steps of 2500 is 11500000, though each part
    // alone is within range.
    const Vec3 local{pos.x + offset.x, pos.y + offset.y, pos.z + offset.z};
    if (std::fabs(local.x) > kMaxCoordinate || std::fabs(local.y) > kMaxCoordinate ||
        std::fabs(local.z) > kMaxCoordinate)
      Fail(layered.where(), "the object's position (with its repeat step) is beyond " +
                                std::to_string(static_cast<long>(kMaxCoordinate)));
    o->SetLocalPosition(local);
    if (auto n = layered.Get("rot")) o->SetRotation(Bounded(n, vars, 360000));
    if (auto n = layered.Get("size")) {
      auto s = Nums(n, vars, 2, 2, "size: [w, h]");
      o->SetSize({s[0], s[1]});
    }
    if (auto n = layered.Get("layer")) o->layer = Int(n, vars);
    // Acts only on true; "keep: false" does the same as leaving the key out.
    if (auto n = layered.Get("keep"); n && Bool(n, vars)) o->MarkKept();
    if (auto n = layered.Get("mask")) o->mask = Bool(n, vars);
    if (auto n = layered.Get("modal")) o->modal = Bool(n, vars);
    if (auto n = layered.Get("image")) ReadImage(n, vars, *o);
    if (auto n = layered.Get("text")) ReadText(n, vars, *o);
    if (auto n = layered.Get("button")) {
      o->button.emplace();
      // Queued and not resolved, because the operation may belong to a component that is built
      // later. The address is taken only after the emplace, when the button's list exists.
      bindings.push_back({&o->button->on_click, n, vars, o->name(), file});
    }
    if (auto n = layered.Get("slider")) ReadSlider(n, vars, *o);
    if (auto n = layered.Get("dropdown")) ReadDropdown(n, vars, *o);
    if (auto n = layered.Get("audio")) ReadAudio(n, vars, *o);

    // Components and children accumulate over the layers, the prefab's first.
    for (auto it = layered.layers.rbegin(); it != layered.layers.rend(); ++it) {
      if (const YAML::Node comps = std::as_const(*it)["components"]) ReadComponents(comps, vars, *o);
    }
    for (auto it = layered.layers.rbegin(); it != layered.layers.rend(); ++it) {
      const YAML::Node kids = std::as_const(*it)["children"];
      if (!kids) continue;
      if (!kids.IsSequence()) Fail(kids, "children is a list of objects");
      // Patches given by the layers above this one apply to this layer's children.
      YAML::Node patches = Absent();
      // A forward and a reverse iterator cannot be compared directly, so the addresses of the
      // elements tell when the walk down has reached the layer whose children are being built.
      for (auto up = layered.layers.begin(); up != layered.layers.end() && &*up != &*it; ++up)
        if (const YAML::Node given = std::as_const(*up)["patch"]) patches.reset(given);
      for (const auto& child : kids) {
        YAML::Node child_patch = Absent();
        if (patches && child.IsMap() && child["name"]) {
          // Both names are filled in with this object's variables before they are compared. The
          // matching entry becomes the child's highest layer in MakeLayered, and a "patch" key
          // inside that entry reaches one level further down in the same way.
          const std::string cname = Substitute(child["name"], child["name"].Scalar(), vars);
          for (const auto& kv : patches)
            if (Substitute(kv.first, kv.first.Scalar(), vars) == cname) child_patch.reset(kv.second);
        }
        Build(child, vars, child_patch, o, roots);
      }
    }
  }

  void ReadImage(const YAML::Node& n, const Vars& vars, SceneObject& o) {
    Image img;
    // A plain string is the short form and sets only the picture; the other settings keep the
    // defaults of Image.
    if (n.IsScalar()) {
      img.picture = Str(n, vars);
    } else if (n.IsMap()) {
      for (const auto& kv : n) {
        const std::string k = kv.first.Scalar();
        if (k == "picture")
          img.picture = Str(kv.second, vars);
        else if (k == "color")
          img.color = ColorOf(kv.second, vars);
        else if (k == "enabled")
          img.enabled = Bool(kv.second, vars);
        else if (k == "raycast")
          img.raycast = Bool(kv.second, vars);
        else if (k == "nearest")
          img.nearest = Bool(kv.second, vars);
        else
          Fail(kv.first, "unknown image key \"" + k + "\" (picture, color, enabled, raycast, nearest)");
      }
    } else {
      Fail(n, "image is a picture path or a map");
    }
    o.image = img;
  }

  void ReadText(const YAML::Node& n, const Vars& vars, SceneObject& o) {
    Text t;
    if (n.IsScalar()) {
      t.text = Str(n, vars);
    } else if (n.IsMap()) {
      for (const auto& kv : n) {
        const std::string k = kv.first.Scalar();
        if (k == "text")
          t.text = Str(kv.second, vars);
        else if (k == "size")
          t.font_size = Int(kv.second, vars, 1, kMaxTextSize);
        else if (k == "color")
          t.color = ColorOf(kv.second, vars);
        else if (k == "bold")
          t.bold = Bool(kv.second, vars);
        else if (k == "inset") {
          auto in = Nums(kv.second, vars, 2, 2, "inset: [x, y]");
          // Bounded lets negative numbers through, so the sign is tested separately here.
          if (in[0] < 0 || in[1] < 0) Fail(kv.second, "inset: [x, y] keeps a margin clear: neither is negative");
          t.inset_x = in[0];
          t.inset_y = in[1];
        } else if (k == "align") {
          const std::string a = Str(kv.second, vars);
          if (a == "left")
            t.align = Align::Left;
          else if (a == "center")
            t.align = Align::Center;
          else if (a == "right")
            t.align = Align::Right;
          else
            Fail(kv.second, "align is left, center or right");
        } else {
          Fail(kv.first, "unknown text key \"" + k + "\" (text, size, color, bold, align, inset)");
        }
      }
    } else {
      Fail(n, "text is a string or a map");
    }
    o.text = t;
  }

  void ReadSlider(const YAML::Node& n, const Vars& vars, SceneObject& o) {
    if (!n.IsMap()) Fail(n, "slider is a map (value, min, max, on_change)");
    // Emplaced before the keys are read, because on_change queues the address of a list inside the
    // slider.
    o.slider.emplace();
    for (const auto& kv : n) {
      const std::string k = kv.first.Scalar();
      if (k == "value")
        o.slider->value = Num(kv.second, vars);
      else if (k == "min")
        o.slider->min = Num(kv.second, vars);
      else if (k == "max")
        o.slider->max = Num(kv.second, vars);
      else if (k == "on_change")
        bindings.push_back({&o.slider->on_change, kv.second, vars, o.name(), file});
      else
        Fail(kv.first, "unknown slider key \"" + k + "\" (value, min, max, on_change)");
    }
  }

  void ReadDropdown(const YAML::Node& n, const Vars& vars, SceneObject& o) {
    if (!n.IsMap()) Fail(n, "dropdown is a map (caption, caption_image, rows, row_height, options)");
    o.dropdown.emplace();
    // The captions are only noted here. They may name objects that do not exist yet, even the
    // dropdown's own children, which are built after this method returns.
    PendingCaption cap{&o, Absent(), Absent(), vars, file};
    for (const auto& kv : n) {
      const std::string k = kv.first.Scalar();
      if (k == "caption")
        cap.caption.reset(kv.second);
      else if (k == "caption_image")
        cap.caption_image.reset(kv.second);
      else if (k == "rows")
        o.dropdown->visible_rows = Int(kv.second, vars, 1, kMaxDropdownRows);
      else if (k == "row_height") {
        o.dropdown->row_height = Num(kv.second, vars);
        // Num accepts any finite number, so the range from 1 to 1920 is tested here.
        if (o.dropdown->row_height < 1 || o.dropdown->row_height > kMaxRowHeight)
          Fail(kv.second, "a dropdown's row_height is from 1 to " + std::to_string(static_cast<int>(kMaxRowHeight)));
      } else if (k == "options") {
        if (!kv.second.IsSequence()) Fail(kv.second, "options is a list");
        for (const auto& opt : kv.second) {
          DropdownOption d;
          // An option is either a plain text or a map with a text, a picture or both; a part left
          // out stays as DropdownOption sets it.
          if (opt.IsScalar())
            d.text = Str(opt, vars);
          else {
            if (opt["text"]) d.text = Str(opt["text"], vars);
            if (opt["picture"]) d.picture = Str(opt["picture"], vars);
          }
          o.dropdown->options.push_back(d);
        }
      } else {
        Fail(kv.first, "unknown dropdown key \"" + k + "\" (caption, caption_image, rows, row_height, options)");
      }
    }
    captions.push_back(cap);
  }

  void ReadAudio(const YAML::Node& n, const Vars& vars, SceneObject& o) {
    if (!n.IsMap()) Fail(n, "audio is a map (clip, volume, loop)");
    o.audio.emplace();
    for (const auto& kv : n) {
      const std::string k = kv.first.Scalar();
      if (k == "clip")
        o.audio->clip = Str(kv.second, vars);
      else if (k == "volume")
        o.audio->volume = Num(kv.second, vars);
      else if (k == "loop")
        o.audio->loop = Bool(kv.second, vars);
      else
        Fail(kv.first, "unknown audio key \"" + k + "\" (clip, volume, loop)");
    }
  }

  const TypeInfo& TypeNamed(const YAML::Node& at, const std::string& name) {
    // The result is the registry's own record and not a copy. FirstOfType and ResolveBinding
    // compare component types by the address of this record.
    if (const TypeInfo* t = registry.Find(name)) return *t;
    std::vector<std::string> known;
    for (const TypeInfo* t : registry.All()) known.push_back(t->name);
    const auto near = Registry::Nearest(name, known, 3);
    std::string hint;
    for (const auto& k : near) hint += (hint.empty() ? "" : ", ") + k;
    Fail(at, "unknown component type \"" + name + "\" (nearest: " + hint + ")");
  }

  void ReadComponents(const YAML::Node& comps, const Vars& vars, SceneObject& o) {
    if (!comps.IsSequence()) Fail(comps, "components is a list");
    for (const auto& c : comps) {
      std::string type_name;
      YAML::Node fields = Absent();
      YAML::Node at = c;
      // "- FlagManager" gives a type without fields, while "{AudioManager: {se: true}}" gives the
      // key as type and its value as fields. The map must have exactly one entry, since a second
      // would leave open which one is the type. The node in at is narrowed to the type's name for
      // the line in errors.
      if (c.IsScalar()) {
        type_name = c.Scalar();
      } else if (c.IsMap() && c.size() == 1) {
        type_name = c.begin()->first.Scalar();
        fields.reset(c.begin()->second);
        at.reset(c.begin()->first);
      } else {
        Fail(c, "a component is a type name or {Type: {field: value}}");
      }
      const TypeInfo& type = TypeNamed(at, type_name);
      if (components.size() >= kMaxComponents)
        Fail(at, "a scene has at most " + std::to_string(kMaxComponents) + " components");
      // The object takes ownership, and the raw pointer goes into the queue. Attach hands over the
      // engine, object and type before the second pass, which reads the last two back through
      // game_object() and type().
      Component* comp = o.AddComponent(type.create());
      comp->Attach(&engine, &o, &type);
      components.push_back({comp, &type, fields, vars, LineOf(at), file});
    }
  }

  // ---- second pass: names, fields, bindings ----------------------------------------------

  std::map<std::string, std::vector<SceneObject*>> names;
  // Root objects that the engine carries over from an earlier scene. FirstOfType searches them
  // after the new scene's own objects.
  std::vector<SceneObject*> kept_objects;

  // Files each object under its bare name and, if it has a parent, under its path as well. With an
  // "Arrow" below both "Stage001" and "Stage002", "Arrow" is ambiguous but "Stage001/Arrow" is
  // not. Kept objects and their descendants join the same index, so a name shared with one of them
  // becomes ambiguous too.
  void IndexNames() {
    auto add = [&](SceneObject& o) {
      names[o.name()].push_back(&o);
      if (o.parent()) names[o.path()].push_back(&o);
    };
    for (SceneObject* o : all_objects) add(*o);
    for (const auto& r : engine.roots())
      if (r->kept() && !r->destroyed()) {
        kept_objects.push_back(r.get());
        WalkTree(*r, add);
      }
  }

  SceneObject& ObjectNamed(const YAML::Node& at, const std::string& name) {
    auto it = names.find(name);
    if (it == names.end() || it->second.empty()) {
      std::vector<std::string> known;
      for (const auto& [k, _] : names) known.push_back(k);
      Fail(at, "no object named \"" + name + "\" (nearest: " + Registry::Nearest(name, known, 1)[0] + ")");
    }
    // Duplicate names are allowed in a scene; they become an error only when something refers to
    // an object by such a name.
    if (it->second.size() > 1)
      Fail(at, "the name \"" + name + "\" is used by " + std::to_string(it->second.size()) +
                   " objects; name it by its path (Parent/Child)");
    return *it->second.front();
  }

  static bool HasPart(const SceneObject& o, Part p) {
    switch (p) {
      // A field without a requirement accepts any object.
      case Part::None:
        return true;
      case Part::Image:
        return o.image.has_value();
      case Part::Text:
        return o.text.has_value();
      case Part::Slider:
        return o.slider.has_value();
      case Part::Dropdown:
        return o.dropdown.has_value();
      case Part::Audio:
        return o.audio.has_value();
    }
    return false;
  }
  static const char* PartName(Part p) {
    switch (p) {
      case Part::Image:
        return "an image";
      case Part::Text:
        return "a text label";
      case Part::Slider:
        return "a slider";
      case Part::Dropdown:
        return "a dropdown";
      case Part::Audio:
        return "an audio source";
      default:
        return "anything";
    }
  }

  ObjRef RefTo(const YAML::Node& at, const FieldInfo& f, const Vars& vars) {
    // A null yields an empty reference. Inside a list it still takes up its place, so the entries
    // after it keep their positions.
    if (at.IsNull()) return {};
    SceneObject& o = ObjectNamed(at, Str(at, vars));
    if (!HasPart(o, f.requires_part))
      Fail(at, "field " + f.name + " needs an object with " + PartName(f.requires_part) + ", and \"" + o.name() +
                   "\" has none");
    return ObjRef(o.handle());
  }

  void FillFields(PendingComponent& pc) {
    // Holds each field written in the file, also one set to null, so that the check at the end can
    // tell "none on purpose" from "forgotten".
    std::set<std::string> given;
    // The fields node is undefined for a bare type name and null for a type with nothing after its
    // colon. Both go straight to the check for unset references.
    if (pc.fields && !pc.fields.IsNull()) {
      if (!pc.fields.IsMap()) Fail(pc.fields, "a component's fields are a map");
      for (const auto& kv : pc.fields) {
        const std::string fname = kv.first.Scalar();
        const FieldInfo* f = pc.type->FindField(fname);
        if (!f) {
          std::vector<std::string> known;
          for (const auto& fi : pc.type->fields) known.push_back(fi.name);
          Fail(kv.first, "unknown field " + pc.type->name + "." + fname +
                             (known.empty() ? " (it has no fields)"
                                            : " (nearest: " + Registry::Nearest(fname, known, 1)[0] + ")"));
        }
        given.insert(fname);
        const YAML::Node& v = kv.second;
        // The setter reads this variant with std::get, which throws if another alternative is
        // stored. Each case must therefore assign the exact type that belongs to the field's kind.
        FieldValue value;
        switch (f->kind) {
          case FieldKind::Bool:
            value = Bool(v, pc.vars);
            break;
          case FieldKind::Int:
            value = Int(v, pc.vars);
            break;
          case FieldKind::Float:
            value = Num(v, pc.vars);
            break;
          case FieldKind::String:
          case FieldKind::Picture:
            // Str refuses a null, so a null is turned into an empty text before it gets there.
            value = v.IsNull() ? std::string() : Str(v, pc.vars);
            break;
          case FieldKind::Object:
            value = RefTo(v, *f, pc.vars);
            break;
          case FieldKind::ObjectList: {
            if (!v.IsSequence()) Fail(v, "field " + f->name + " is a list of object names");
            std::vector<ObjRef> refs;
            for (const auto& e : v) refs.push_back(RefTo(e, *f, pc.vars));
            value = refs;
            break;
          }
          case FieldKind::PictureList: {
            if (!v.IsSequence()) Fail(v, "field " + f->name + " is a list of pictures");
            std::vector<std::string> pics;
            for (const auto& e : v) pics.push_back(Str(e, pc.vars));
            value = pics;
            break;
          }
          case FieldKind::IntList: {
            if (!v.IsSequence()) Fail(v, "field " + f->name + " is a list of whole numbers");
            std::vector<int> ints;
            for (const auto& e : v) ints.push_back(Int(e, pc.vars));
            value = ints;
            break;
          }
        }
        f->set(*pc.component, value);
      }
    }
    // Every object reference must be given (null says "none" on purpose).
    for (const auto& f : pc.type->fields) {
      // Fields of other kinds may be left out and then keep the value the component was created
      // with. There is no node to point at for a missing field, so the error uses the component's
      // own line.
      if ((f.kind == FieldKind::Object || f.kind == FieldKind::ObjectList) && !given.count(f.name)) {
        throw LoadError{pc.line, pc.type->name + " on \"" + pc.component->game_object().name() + "\" leaves field " +
                                     f.name + " unset"};
      }
    }
  }

  // The first component of `type` in scene order, in this scene's objects before the kept ones.
  Component* FirstOfType(const TypeInfo& type, const std::vector<std::unique_ptr<SceneObject>>& roots) {
    Component* found = nullptr;
    auto carries = [&](SceneObject& o) {
      for (const auto& c : o.components())
        if (&c->type() == &type) {
          found = c.get();
          return true;
        }
      return false;
    };
    // The new scene's trees come first, in root order. A kept component is found only when the
    // scene has none of that type, so a scene's own instance takes precedence.
    for (const auto& r : roots)
      if (FindInTree(*r, carries)) return found;
    for (SceneObject* k : kept_objects)
      if (FindInTree(*k, carries)) return found;
    return nullptr;
  }

  void ResolveBinding(PendingBinding& pb, const std::vector<std::unique_ptr<SceneObject>>& roots) {
    if (!pb.node.IsSequence()) Fail(pb.node, "a control's operations are a list of \"Type.Operation\"");
    for (const auto& b : pb.node) {
      std::string label;
      YAML::Node target_name = Absent();
      if (b.IsScalar())
        label = Str(b, pb.vars);
      else if (b.IsMap() && b["op"]) {
        label = Str(b["op"], pb.vars);
        target_name.reset(b["target"]);
      } else {
        Fail(b, "an operation is \"Type.Operation\" or {op: Type.Operation, target: Object}");
      }
      // Split at the first dot: "Moves.STAGE002" gives type "Moves" and operation "STAGE002".
      const auto dot = label.find('.');
      if (dot == std::string::npos) Fail(b, "an operation is named \"Type.Operation\", found \"" + label + "\"");
      const std::string tname = label.substr(0, dot);
      const std::string oname = label.substr(dot + 1);
      const TypeInfo& type = TypeNamed(b, tname);
      const OpInfo* op = type.FindOp(oname);
      if (!op) {
        std::vector<std::string> known;
        for (const auto& o : type.ops) known.push_back(tname + "." + o.name);
        const auto near = Registry::Nearest(label, known, 2);
        std::string hint;
        for (const auto& k : near) hint += (hint.empty() ? "" : ", ") + k;
        Fail(b, "unknown operation " + label + (hint.empty() ? "" : " (nearest: " + hint + ")"));
      }
      // A named target must itself carry a component of the type. The plain "Type.Operation" form
      // takes the first one in scene order, which suits types with a single instance.
      Component* target = nullptr;
      if (target_name) {
        SceneObject& t = ObjectNamed(target_name, Str(target_name, pb.vars));
        for (const auto& c : t.components())
          if (&c->type() == &type) target = c.get();
        if (!target) Fail(target_name, "object \"" + t.name() + "\" carries no " + tname);
      } else {
        target = FirstOfType(type, roots);
        if (!target) Fail(b, "control \"" + pb.control + "\" binds " + label + ", but the scene has no " + tname);
      }
      // The last value is an address inside the type's ops vector in the registry. Adding
      // operations to that type later can move the vector's elements, so registration has to be
      // finished before scenes are loaded.
      pb.list->push_back({tname, oname, target->handle(), &op->handler});
    }
  }

  void CheckUses(const std::vector<std::unique_ptr<SceneObject>>& roots) {
    for (const auto& pc : components) {
      // Switched for each component so that its line is printed with the file it came from.
      file = pc.file;
      for (const auto& used : pc.type->uses) {
        const TypeInfo* ut = registry.Find(used);
        // A name in uses that is not registered at all fails in the same way as a type that no
        // object carries. An instance on a kept object satisfies the lookup.
        if (!ut || !FirstOfType(*ut, roots))
          throw LoadError{pc.line, "component " + pc.type->name + " looks up " + used + ", but no " + used +
                                       " is in this scene or kept from an earlier one"};
      }
    }
  }
};

void KeepParsedSceneFiles(std::size_t max_files) {
  // A smaller limit above zero does not trim at once: the entries stay until the next new text
  // finds the store full and empties it. Zero empties it immediately.
  Kept().max_files = max_files;
  if (max_files == 0) Kept().by_text.clear();
}

SceneLoader::SceneLoader(Engine& engine, const Registry& registry, std::string file)
    : impl_(std::make_unique<Impl>(engine, registry, std::move(file))) {}
SceneLoader::~SceneLoader() = default;

// Runs both passes and hands the finished roots to the caller. On a failure the root list is
// destroyed together with the objects built so far, error_ holds the message, and the result is
// empty. Call it once per loader, because the queues in Impl still point at the objects of that
// load.
std::optional<std::vector<std::unique_ptr<SceneObject>>> SceneLoader::Load(const std::string& text) {
  std::vector<std::unique_ptr<SceneObject>> roots;
  try {
    // The main text arrives as a string, so its size is tested here; included files get the same
    // limit while they are read.
    if (text.size() > kMaxSceneFileBytes)
      throw LoadError{1, "a scene file is at most " + std::to_string(kMaxSceneFileBytes) + " bytes"};
    YamlFault fault;
    const auto doc = ParseSceneText(text, &fault);
    if (!doc) throw LoadError{fault.line, fault.message};
    if (!doc->IsMap()) throw LoadError{1, "a scene file is a map with \"objects\" (and \"prefabs\")"};
    impl_->LoadDocument(*doc, roots, 0);
    // Has to run after the last include is built and before any name is resolved, since fields,
    // bindings and captions may refer to objects anywhere in the scene.
    impl_->IndexNames();
    const std::string main_file = impl_->file;
    for (auto& pc : impl_->components) {
      // Included files share these queues, so the file name is switched for each entry before its
      // errors can arise.
      impl_->file = pc.file;
      impl_->FillFields(pc);
    }
    for (auto& pb : impl_->bindings) {
      impl_->file = pb.file;
      impl_->ResolveBinding(pb, roots);
    }
    for (auto& cap : impl_->captions) {
      impl_->file = cap.file;
      if (cap.caption) {
        SceneObject& c = impl_->ObjectNamed(cap.caption, impl_->Str(cap.caption, cap.vars));
        if (!c.text) Fail(cap.caption, "a dropdown's caption needs a text label");
        cap.object->dropdown->caption = c.handle();
      }
      if (cap.caption_image) {
        SceneObject& c = impl_->ObjectNamed(cap.caption_image, impl_->Str(cap.caption_image, cap.vars));
        if (!c.image) Fail(cap.caption_image, "a dropdown's caption_image needs an image");
        cap.object->dropdown->caption_image = c.handle();
      }
      // Runs once both caption handles are set, and also for a dropdown that names no caption.
      Engine::RefreshDropdownCaption(*cap.object);
    }
    impl_->file = main_file;
    impl_->CheckUses(roots);
  } catch (const LoadError& e) {
    // file still names the file whose node failed, because it is not put back during a throw.
    error_ = impl_->file + ":" + std::to_string(e.line) + ": " + e.message;
    return std::nullopt;
  } catch (const YAML::Exception& e) {
    // yaml-cpp's own exceptions count lines from 0, so one is added here as in LineOf.
    error_ = impl_->file + ":" + std::to_string(e.mark.line + 1) + ": " + e.msg;
    return std::nullopt;
  }
  return roots;
}

}  // namespace host
