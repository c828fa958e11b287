/*
 * Opens, reads and parses data files, turning failures into messages for the caller. A file is
 * opened once, checked through its descriptor and then read under a size limit. Parsing goes over
 * the text twice: first as bare events through a checker that throws on the first fault, then as a
 * load that builds the tree. LoadYamlFile chains the two and puts the path, and for a parse fault
 * the line, in front of the message.
 */
#include "host/data_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <yaml-cpp/eventhandler.h>

#include <cerrno>
#include <cstring>
#include <set>
#include <sstream>
#include <vector>

namespace host {

namespace {

// Opens `path` for reading if it is a regular file: its descriptor, or -1 with `error` set.
// Opened without blocking, then looked at: a FIFO opens at once instead of waiting for a
// writer, and is refused like anything else that is not a plain file.
int OpenRegular(const std::string& path, struct stat* st, std::string* error) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    *error = path + ": " + (errno == ENOENT ? std::string("missing or unreadable") : std::strerror(errno));
    return -1;
  }
  // Asks about the open descriptor and not the path, so the answer holds for the very file that
  // will be read, even if the path is replaced meanwhile.
  if (::fstat(fd, st) != 0) {
    *error = path + ": " + std::strerror(errno);
  } else if (S_ISDIR(st->st_mode)) {
    *error = path + ": is a folder, not a file";
  } else if (!S_ISREG(st->st_mode)) {
    *error = path + ": is not a regular file";
  } else {
    // From here the caller owns the descriptor; the other branches fall through to the close
    // below.
    return fd;
  }
  ::close(fd);
  return -1;
}

}  // namespace

bool IsReadableDataFile(const std::string& path, std::string* error) {
  struct stat st {};
  const int fd = OpenRegular(path, &st, error);
  if (fd < 0) return false;
  ::close(fd);
  return true;
}

std::optional<std::string> ReadDataFile(const std::string& path, std::size_t max_bytes, std::string* error) {
  struct stat st {};
  const int fd = OpenRegular(path, &st, error);
  if (fd < 0) return std::nullopt;
  // Closes the descriptor on every way out of the function, including an exception thrown while
  // the string grows.
  struct FdCloser {
    int fd;
    ~FdCloser() { ::close(fd); }
  } closer{fd};
  if (static_cast<unsigned long long>(st.st_size) > max_bytes) {
    *error = path + ": is " + std::to_string(st.st_size) + " bytes, more than the " + std::to_string(max_bytes) +
             " a file of its kind may have";
    return std::nullopt;
  }
  std::string out;
  out.reserve(static_cast<std::size_t>(st.st_size));
  char buf[1 << 16];
  while (true) {
    const ssize_t n = ::read(fd, buf, sizeof buf);
    // A signal interrupted the read before it delivered a byte, so trying again loses nothing.
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      *error = path + ": " + std::strerror(errno);
      return std::nullopt;
    }
    if (n == 0) break;
    out.append(buf, static_cast<std::size_t>(n));
    if (out.size() > max_bytes) {  // grew while being read
      *error = path + ": more than the " + std::to_string(max_bytes) + " bytes a file of its kind may have";
      return std::nullopt;
    }
  }
  return out;
}

namespace {

// Carries a checker's finding out through the parser. It is not a YAML::Exception, so ParseYaml
// catches it with a handler of its own.
struct Fault {
  YamlFault fault;
};

// Marks count lines from 0, hence the 1 added.
[[noreturn]] void Throw(const YAML::Mark& at, std::string message) { throw Fault{{at.line + 1, std::move(message)}}; }

// Watches the parser's events for what yaml-cpp accepts silently: a second document, a
// key given twice, an alias inside the node it names (a loop), and deep nesting.
class Checker : public YAML::EventHandler {
 public:
  void OnDocumentStart(const YAML::Mark& mark) override {
    if (++documents_ > 1) Throw(mark, "a second YAML document (\"---\"); a file holds one");
  }
  void OnDocumentEnd() override {}
  void OnNull(const YAML::Mark& mark, YAML::anchor_t /*anchor*/) override { Node(mark, nullptr); }
  void OnAlias(const YAML::Mark& mark, YAML::anchor_t anchor) override {
    // An anchor is open from the start of its collection to its end: "&a [*a]" is refused, while
    // "[&a [1], *a]" passes because the inner list has closed by then.
    if (open_anchors_.count(anchor)) Throw(mark, "an alias inside the node it names would repeat forever");
    Node(mark, nullptr);
  }
  void OnScalar(const YAML::Mark& mark, const std::string& /*tag*/, YAML::anchor_t /*anchor*/,
                const std::string& value) override {
    Node(mark, &value);
  }
  void OnSequenceStart(const YAML::Mark& mark, const std::string& /*tag*/, YAML::anchor_t anchor,
                       YAML::EmitterStyle::value /*style*/) override {
    Open(mark, anchor, false);
  }
  void OnSequenceEnd() override { Close(); }
  void OnMapStart(const YAML::Mark& mark, const std::string& /*tag*/, YAML::anchor_t anchor,
                  YAML::EmitterStyle::value /*style*/) override {
    Open(mark, anchor, true);
  }
  void OnMapEnd() override { Close(); }

 private:
  // One collection that is still open. at_key has a meaning only in a map, where it flips with
  // each child node.
  struct Level {
    bool map;
    bool at_key = true;
    YAML::anchor_t anchor;
    std::set<std::string> keys;
  };

  // A node starts: in a map, every other one is a key.
  void Node(const YAML::Mark& mark, const std::string* scalar) {
    if (levels_.empty() || !levels_.back().map) return;
    Level& l = levels_.back();
    // In "{a: 1, a: 2}" the first a enters keys, the 1 takes the value's turn, and the second a
    // fails to insert. Values are not compared.
    if (l.at_key && scalar && !l.keys.insert(*scalar).second)
      Throw(mark, "the key \"" + *scalar + "\" is given twice in one map");
    l.at_key = !l.at_key;
  }
  void Open(const YAML::Mark& mark, YAML::anchor_t anchor, bool map) {
    // The new collection first takes its turn as a key or value of its parent, before its own
    // level covers the parent's.
    Node(mark, nullptr);
    // With 64 levels open, the start of a 65th is refused.
    if (static_cast<int>(levels_.size()) >= kMaxYamlDepth)
      Throw(mark, "lists and maps nest more than " + std::to_string(kMaxYamlDepth) + " deep");
    levels_.push_back({map, true, anchor, {}});
    if (anchor) open_anchors_.insert(anchor);
  }
  void Close() {
    if (levels_.empty()) return;
    if (levels_.back().anchor) open_anchors_.erase(levels_.back().anchor);
    levels_.pop_back();
  }

  int documents_ = 0;
  std::vector<Level> levels_;
  std::set<YAML::anchor_t> open_anchors_;
};

}  // namespace

std::optional<YAML::Node> ParseYaml(const std::string& text, YamlFault* fault) {
  try {
    {
      std::istringstream in(text);
      YAML::Parser parser(in);
      Checker checker;
      // Runs through all the documents in the text, because YAML::Load builds only the first and
      // would pass over a second in silence.
      while (parser.HandleNextDocument(checker)) {
      }
    }
    return YAML::Load(text);
  } catch (const Fault& f) {
    *fault = f.fault;
  } catch (const YAML::Exception& e) {
    *fault = {e.mark.line + 1, e.msg};
  }
  return std::nullopt;
}

std::optional<YAML::Node> LoadYamlFile(const std::string& path, std::size_t max_bytes, std::string* error) {
  const auto text = ReadDataFile(path, max_bytes, error);
  if (!text) return std::nullopt;
  YamlFault fault;
  auto doc = ParseYaml(*text, &fault);
  if (!doc) *error = path + ":" + std::to_string(fault.line) + ": " + fault.message;
  return doc;
}

}  // namespace host
