/*
 * Turns lines of text into actions on a running engine and answers each command with one line of
 * JSON. The constructor fills a table from command word to handler; Execute splits a line, looks
 * up its first word and writes out what the handler returns. Handlers that need time to pass go
 * through RunFrames, which also notices when the run should end and sets quit_ for the caller's
 * loop to see. State and Controls only read the engine, and Tap finds its targets in the same
 * lists that Controls reports.
 */
#include "app/runner.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>
#include <sstream>

#include "app/shutdown.h"
#include "flow/fade_manager.h"
#include "rooms/moves.h"
#include "rooms/remarks.h"
#include "state/flag_manager.h"
#include "state/flag_table.h"
#include "state/flags.h"

namespace tobira {

using json = nlohmann::ordered_json;

namespace {

json Ok() { return json{{"ok", true}}; }
json Error(const std::string& message) { return json{{"error", message}}; }

// What the player typed, as an answer repeats it: cut short when long, so an answer stays
// a short line however long the command was.
std::string Cut(const std::string& s) {
  constexpr std::size_t kMaxEcho = 80;
  if (s.size() <= kMaxEcho) return s;
  // Continuation bytes of UTF-8 have the form 10xxxxxx, so the cut backs up to a lead byte: with a
  // three-byte character in bytes 79 to 81 it moves from 80 to 79 and drops that character whole.
  std::size_t cut = kMaxEcho;
  while (cut > 0 && (static_cast<unsigned char>(s[cut]) & 0xC0) == 0x80) --cut;  // not inside a character
  return s.substr(0, cut) + "... (" + std::to_string(s.size()) + " bytes)";
}
std::string Quoted(const std::string& s) { return "\"" + Cut(s) + "\""; }

// The whole string must be a number: "12x" stops after 2 of its 3 characters and is refused. Text
// without a number, or one too big for a long, makes stol throw, which ends as false.
bool ParseLong(const std::string& s, long& out) {
  try {
    std::size_t used = 0;
    out = std::stol(s, &used);
    return used == s.size();
  } catch (...) {
    return false;
  }
}

bool ParseDouble(const std::string& s, double& out) {
  try {
    std::size_t used = 0;
    out = std::stod(s, &used);
    // stod also reads "inf" and "nan". A nan would slip through the range test in wait, since both
    // of its comparisons would be false.
    return used == s.size() && std::isfinite(out);
  } catch (...) {
    return false;
  }
}

}  // namespace

// The handlers capture this, so they act on the Runner built here and not on a copy of it.
Runner::Runner(host::Engine& engine, host::Backend& backend, double step)
    : engine_(engine), backend_(backend), step_(step) {
  commands_["load"] = [this](const Args& a) -> json {
    if (a.size() != 1) return Error("usage: load SCENE");
    // The name becomes part of a path, content/scenes/NAME.yaml, so slashes and dots are refused
    // before the engine gets it.
    if (!IsSceneName(a[0]))
      return Error("no scene " + Quoted(a[0]) + ": a scene is named by letters, digits and underscores");
    if (auto err = engine_.LoadSceneNow(a[0])) return Error(*err);
    return Ok();
  };
  commands_["tap"] = [this](const Args& a) { return Tap(a); };
  commands_["call"] = [this](const Args& a) { return Call(a); };
  commands_["choose"] = [this](const Args& a) { return Choose(a); };
  commands_["flag"] = [](const Args& a) -> json {
    long n = 0, v = 0;
    if (a.size() != 2 || !ParseLong(a[0], n) || !ParseLong(a[1], v) || (v != 0 && v != 1))
      return Error("usage: flag N 0|1");
    auto* fm = FlagManager::Instance();
    if (!fm) return Error("no FlagManager is loaded");
    // Compared while still signed: cast first, -1 would become a huge index.
    if (n < 0 || n >= static_cast<long>(fm->flags.size())) return Error("flag index outside 0..255");
    fm->flags[static_cast<std::size_t>(n)] = v == 1;
    return Ok();
  };
  commands_["frames"] = [this](const Args& a) -> json {
    long n = 0;
    if (a.size() != 1 || !ParseLong(a[0], n) || n < 0 || n > kMaxFrames)
      return Error("usage: frames N (0 to " + std::to_string(kMaxFrames) + ")");
    RunFrames(n);
    return Ok();
  };
  commands_["wait"] = [this](const Args& a) -> json {
    json usage = Error("usage: wait SECONDS (0 to " + std::to_string(static_cast<long>(kMaxWaitSeconds)) +
                       ", at most " + std::to_string(kMaxFrames) + " frames of the step)");
    double s = 0;
    if (a.size() != 1 || !ParseDouble(a[0], s) || s < 0 || s > kMaxWaitSeconds) return usage;
    // Part of a frame counts as a whole one: 0.25 s at a step of 0.1 is 2.5, so 3 frames. The 1e-9
    // keeps a quotient that rounding left just above a whole number from costing an extra frame.
    const double frames = std::max(0.0, std::ceil(s / step_ - 1e-9));
    if (frames > static_cast<double>(kMaxFrames)) return usage;  // checked before the cast, which cannot overflow
    RunFrames(static_cast<long>(frames));
    return Ok();
  };
  // Makes the handler for a command that queues one input event. The frame run afterwards lets the
  // engine take up the event before the answer goes out; kind is captured by value because the
  // handler outlives this call.
  auto event = [this](host::InputEvent::Kind kind) {
    return [this, kind](const Args& a) -> json {
      if (!a.empty()) return Error("this command takes no arguments");
      engine_.Queue({kind});
      RunFrames(1);
      return Ok();
    };
  };
  commands_["back"] = event(host::InputEvent::Kind::Back);
  commands_["pause"] = event(host::InputEvent::Kind::Pause);
  commands_["resume"] = event(host::InputEvent::Kind::Resume);
  commands_["hints"] = [this](const Args& a) -> json {
    if (a.size() != 1 || (a[0] != "on" && a[0] != "off")) return Error("usage: hints on|off");
    engine_.Queue({a[0] == "on" ? host::InputEvent::Kind::HintsOn : host::InputEvent::Kind::HintsOff});
    RunFrames(1);
    return Ok();
  };
  // Arguments are ignored here and no frame runs, unlike with back or pause.
  commands_["online"] = [this](const Args&) {
    engine_.system().SetOnline(true);
    return Ok();
  };
  commands_["offline"] = [this](const Args&) {
    engine_.system().SetOnline(false);
    return Ok();
  };
  commands_["state"] = [this](const Args& a) -> json {
    if (a.empty()) return State();
    if (a.size() == 1 && a[0] == "meanings") return StateWithMeanings();
    return Error("usage: state [meanings]");
  };
  commands_["controls"] = [this](const Args&) { return Controls(); };
  commands_["sounds"] = [this](const Args&) {
    const auto& all = engine_.outputs().sounds;
    json out = json::array();
    // Starts after what earlier answers reported: once 3 sounds are told, the next answer begins
    // at index 3. This counts on the list only growing at its end.
    for (std::size_t i = sounds_seen_; i < all.size(); ++i) out.push_back(all[i]);
    sounds_seen_ = all.size();
    return json{{"sounds", out}};
  };
  commands_["urls"] = [this](const Args&) {
    const auto& all = engine_.system().opened_urls();
    json out = json::array();
    // The same cursor scheme as for sounds, with a count of its own.
    for (std::size_t i = urls_seen_; i < all.size(); ++i) out.push_back(all[i]);
    urls_seen_ = all.size();
    return json{{"urls", out}};
  };
  commands_["log"] = [this](const Args&) { return json{{"log", engine_.log().Drain()}}; };
  commands_["screenshot"] = [this](const Args& a) -> json {
    if (a.size() != 1) return Error("usage: screenshot PATH");
    std::string err;
    if (!backend_.Screenshot(engine_, a[0], &err)) return Error(err);
    return Ok();
  };
  commands_["quit"] = [this](const Args&) {
    quit_ = true;
    return Ok();
  };
}

// Runs up to n frames of step_ seconds. When a quit is noticed, the current frame is still
// finished and presented, and the rest are dropped; the command answers ok all the same. Once
// quit_ is set, later calls run nothing.
void Runner::RunFrames(long n) {
  for (long i = 0; i < n && !quit_; ++i) {
    if (!backend_.PollInput(engine_)) quit_ = true;
    engine_.Frame(step_);
    backend_.Present(engine_);
    // Asked in each frame, so a long wait ends soon after a stop signal and not at its full count.
    if (engine_.system().quit_requested() || StopRequested()) quit_ = true;
  }
}

std::optional<std::string> Runner::Execute(const std::string& line) {
  if (line.size() > kMaxCommandBytes)
    return Error("a command line is at most " + std::to_string(kMaxCommandBytes) + " bytes; this one is longer")
        .dump(-1, ' ', false, json::error_handler_t::replace);
  std::istringstream in(line);
  std::string cmd;
  // A blank line or a comment gives no answer at all. Only a # that begins the first word makes a
  // comment; further on it is part of an argument.
  if (!(in >> cmd) || cmd[0] == '#') return std::nullopt;
  Args args;
  // Split at white space with no quoting, so a path or a name with a space in it arrives as two
  // arguments.
  for (std::string a; in >> a;) args.push_back(a);
  auto it = commands_.find(cmd);
  json answer;
  if (it == commands_.end()) {
    std::string known;
    for (const auto& [k, _] : commands_) known += (known.empty() ? "" : " ") + k;
    answer = Error("unknown command " + Quoted(cmd) + " (known: " + known + ")");
  } else {
    answer = it->second(args);
  }
  // Answers repeat typed text, which may not be valid UTF-8. By default dump throws on that;
  // replace puts a substitute character in its place. The indent of -1 keeps the answer on one
  // line.
  return answer.dump(-1, ' ', false, json::error_handler_t::replace);
}

json Runner::Tap(const Args& a) {
  // The point is passed on without looking for a control there, so the answer is ok even when the
  // tap hits nothing.
  if (a.size() == 2) {
    double x = 0, y = 0;
    if (!ParseDouble(a[0], x) || !ParseDouble(a[1], y)) return Error("usage: tap NAME | tap X Y");
    engine_.Tap(static_cast<float>(x), static_cast<float>(y));
    RunFrames(1);
    return Ok();
  }
  if (a.size() != 1) return Error("usage: tap NAME | tap X Y");
  for (const auto& row : OpenListRows()) {
    if (row.name == a[0]) {
      // The middle of the row: x 100 and width 40 give 120.
      engine_.Tap(row.rect.x + row.rect.w / 2, row.rect.y + row.rect.h / 2);
      RunFrames(1);
      return Ok();
    }
  }
  for (const auto& c : engine_.ReachableControls()) {
    // Where several controls share a name the first one listed is tapped; a path can be given
    // instead.
    if (c.object->name() == a[0] || c.object->path() == a[0]) {
      engine_.Tap(c.tap_point.x, c.tap_point.y);
      RunFrames(1);
      return Ok();
    }
  }
  return Error("no control named " + Quoted(a[0]) + " can be tapped now (see `controls`)");
}

// Runs the operation's handler directly on the first component of that type, with no tap and no
// frame afterwards. Effects that take time need a frames or wait command to follow.
json Runner::Call(const Args& a) {
  if (a.size() != 1 || a[0].find('.') == std::string::npos) return Error("usage: call TYPE.OPERATION");
  // Split at the first dot: Moves.STAGE002 gives the type Moves and the operation STAGE002.
  const auto dot = a[0].find('.');
  const std::string tname = a[0].substr(0, dot), op = a[0].substr(dot + 1);
  const host::TypeInfo* type = engine_.registry().Find(tname);
  if (!type) return Error("unknown component type " + Quoted(tname));
  const host::OpInfo* info = type->FindOp(op);
  if (!info) return Error("unknown operation " + Cut(a[0]));
  host::Component* c = engine_.FindFirst(*type);
  if (!c) return Error("no active " + tname + " in the scene");
  info->handler(*c);
  return Ok();
}

json Runner::Choose(const Args& a) {
  long index = 0;
  if (a.size() != 2 || !ParseLong(a[1], index)) return Error("usage: choose NAME INDEX");
  host::SceneObject* o = engine_.Find(a[0]);
  if (!o || !o->dropdown) return Error("no active dropdown named " + Quoted(a[0]));
  const auto count = static_cast<long>(o->dropdown->options.size());
  // Answered separately, since the range message below would read 0..-1.
  if (count == 0) return Error("dropdown " + Quoted(a[0]) + " has no options");
  if (index < 0 || index >= count) return Error("option " + a[1] + " outside 0.." + std::to_string(count - 1));
  engine_.SetDropdownValue(*o, static_cast<int>(index));
  return Ok();
}

json Runner::State() const {
  // Keys keep the order they are first set in, and each gets a default, so an answer has the same
  // keys when a component is missing from the scene.
  json s;
  s["scene"] = engine_.scene_name();
  s["stage"] = nullptr;
  s["closeup"] = nullptr;
  s["flags"] = json::array();
  s["consent"] = json::array({false, false});
  s["selected"] = nullptr;
  s["fade"] = nullptr;
  // The stage and the close-up are worked out from where their panels stand. A position that
  // matches none leaves null.
  if (auto* moves = engine_.FindFirst<Moves>()) {
    if (auto* rooms = moves->PanelRooms.get())
      if (auto n = StageAt(rooms->local_position().x)) s["stage"] = *n;
    if (auto* items = moves->PanelItems.get())
      if (auto k = CloseupAt(items->local_position().x)) s["closeup"] = *k;
  }
  json flags = json::array();
  if (auto* fm = engine_.FindFirst<FlagManager>()) {
    for (std::size_t i = 0; i < fm->flags.size(); ++i)
      if (fm->flags[i]) flags.push_back(i);
    // The selection is held in the ten flags after kSelected: if kSelected + 3 is the first one
    // set, selected is 3. These flags are also listed in flags.
    const auto selected = static_cast<std::size_t>(kSelected);
    for (int n = 1; n <= 10; ++n)
      if (fm->flags[selected + static_cast<std::size_t>(n)]) {
        s["selected"] = n;
        break;
      }
  }
  s["flags"] = flags;
  json consent = json::array({false, false});
  // Turned into plain booleans, which StateWithMeanings relies on when it reads them back.
  if (auto* gd = engine_.FindFirst<GdManager>())
    consent = json::array({gd->flags[0] ? true : false, gd->flags[1] ? true : false});
  s["consent"] = consent;
  if (auto* fade = engine_.FindFirst<FadeManager>(); fade && fade->is_fading()) s["fade"] = fade->fade_alpha();
  // The line the room says after a tap that changed nothing, while it shows.
  s["remark"] = nullptr;
  if (auto* remarks = engine_.FindFirst<Remarks>(); remarks && remarks->showing()) s["remark"] = remarks->text();
  return s;
}

namespace {

// One set flag as `state meanings` lists it: its index, the constant the code cites it by
// and its meaning; a free flag (set by hand, read by no rule) has no name.
json FlagRow(int index, std::string_view name, std::string_view meaning) {
  if (meaning.empty()) return json{{"flag", index}, {"name", nullptr}, {"meaning", "free: no rule reads or writes it"}};
  return json{{"flag", index}, {"name", name}, {"meaning", meaning}};
}

}  // namespace

json Runner::StateWithMeanings() const {
  json s = State();
  json flags = json::array();
  for (const auto& f : s["flags"]) {
    const int i = f.get<int>();
    flags.push_back(FlagRow(i, FlagName(i), FlagMeaning(i)));
  }
  s["flag_meanings"] = flags;
  json consent = json::array();
  // State writes two consent answers, so the indexes in this table must be 0 or 1. Only answers
  // that are true get a row.
  for (const FlagInfo& f : kConsentFlagTable)
    if (s["consent"][static_cast<std::size_t>(f.index)].get<bool>())
      consent.push_back(FlagRow(f.index, f.name, f.meaning));
  s["consent_meanings"] = consent;
  return s;
}

// Empty when the type or the operation is not registered, so Controls can still list a control
// with such a binding.
std::string Runner::OpMeaning(const host::Binding& b) const {
  const host::TypeInfo* type = engine_.registry().Find(b.type);
  const host::OpInfo* op = type ? type->FindOp(b.op) : nullptr;
  return op ? op->meaning : std::string();
}

// Gives each row of the open list a name that Tap accepts, the object's name and the option's
// index: option 1 of Language is "Language:1". Empty when no list is open.
std::vector<Runner::Row> Runner::OpenListRows() const {
  std::vector<Row> rows;
  const host::SceneObject* dd = engine_.OpenDropdown();
  if (!dd) return rows;
  for (const auto& r : engine_.OpenListRows())
    rows.push_back({dd->name() + ":" + std::to_string(r.index), r.index,
                    dd->dropdown->options[static_cast<std::size_t>(r.index)].text, r.rect});
  return rows;
}

// Rows of an open list come first, as in Tap's search. They carry empty ops and meanings, so those
// keys are there for every entry.
json Runner::Controls() const {
  json list = json::array();
  for (const auto& r : OpenListRows())
    list.push_back(json{{"name", r.name},
                        {"rect", {r.rect.x, r.rect.y, r.rect.w, r.rect.h}},
                        {"ops", json::array()},
                        {"meanings", json::object()},
                        {"text", r.text}});
  for (const auto& c : engine_.ReachableControls()) {
    json ops = json::array();
    json meanings = json::object();  // "Moves.STAGE002": "show stage 2"
    const auto add = [&](const std::vector<host::Binding>& bindings) {
      for (const auto& b : bindings) {
        // A label bound twice appears twice in ops but once in meanings.
        ops.push_back(b.label());
        meanings[b.label()] = OpMeaning(b);
      }
    };
    if (c.object->button) add(c.object->button->on_click);
    if (c.object->slider) add(c.object->slider->on_change);
    json item{{"name", c.object->name()},
              {"rect", {c.rect.x, c.rect.y, c.rect.w, c.rect.h}},
              {"ops", ops},
              {"meanings", meanings}};
    // The number of options: with 4, choose takes 0 to 3.
    if (c.object->dropdown) item["dropdown"] = c.object->dropdown->options.size();
    list.push_back(item);
  }
  return json{{"controls", list}};
}

// Reads to the next newline but stores only a bounded part, so an endless line cannot fill memory
// and the next call still starts on a fresh line.
bool ReadCommandLine(std::istream& in, std::string& line) {
  line.clear();
  std::streambuf* buf = in.rdbuf();
  if (!in.good() || !buf) return false;
  bool any = false;
  for (;;) {
    const int c = buf->sbumpc();
    if (c == std::char_traits<char>::eof()) {
      in.setstate(std::ios::eofbit);
      // A last line without a newline is still returned; the call after it finds the stream no
      // longer good and returns false.
      if (!any) in.setstate(std::ios::failbit);
      return any;
    }
    any = true;
    if (c == '\n') return true;
    // One byte past the limit is kept, which is how Execute recognizes a line that is too long.
    if (line.size() <= kMaxCommandBytes) line.push_back(static_cast<char>(c));
  }
}

bool OpenScript(const std::string& path, std::ifstream& file, std::string* error) {
  std::error_code ec;
  // Opening a folder for reading can succeed on Linux, and the script would then look empty. With
  // ec a missing path does not throw here and is reported by the open below.
  if (std::filesystem::is_directory(path, ec)) {
    *error = "cannot read script " + path + ": it is a folder, not a file of commands";
    return false;
  }
  file.open(path);
  if (!file) {
    *error = "cannot read script " + path;
    return false;
  }
  return true;
}

bool IsSceneName(const std::string& name) {
  if (name.empty() || name.size() > 64) return false;
  // Unsigned, because isalnum is undefined for the negative values a plain char can hold.
  for (const unsigned char c : name)
    if (!std::isalnum(c) && c != '_') return false;
  return true;
}

}  // namespace tobira
