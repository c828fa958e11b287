// Scene files built to break the loader: each must end in a load error naming the file and
// line, quickly and in little memory, never a crash, a hang or an exhausted stack. The
// scenes are read from a content folder of their own, as `--content DIR` would.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <map>

#include "app/game_registry.h"
#include "host/data_file.h"
#include "host/engine.h"
#include "host/registry.h"
#include "host/settings_file.h"
#include "host/sound_manifest.h"
#include "host/store.h"
#include "platform/headless/headless_backend.h"
#include "tests/support/temp_dir.h"

namespace tobira::testing {
namespace {

// A file's text; kFolder and kFifo make a folder or a named pipe under that name instead.
constexpr const char* kFolder = "<folder>";
constexpr const char* kFifo = "<fifo>";

// One content folder and the error that loading it must give. Names become parts of the test
// names, so they must differ and hold only letters, digits and underscores.
struct Case {
  const char* name;
  std::map<std::string, std::string> files;  // under scenes/; the scene loaded is s.yaml
  const char* error;                         // how the error starts, $ standing for scenes/
};

// Text of n levels of an object list, each level ten copies of the one below it by alias.
std::string BillionLaughs() {
  // Few lines, billions of objects: l0 has 5, and each level above holds 10 * (1 + the level
  // below), so 60, 610, 6110 and on. Counting R0 to R3 themselves, that makes 6 + 61 + 611 + 6111
  // = 6789, so the limit of 10000 is passed inside R4.
  std::string s = "objects:\n  - name: R0\n    children: &l0 [{name: a}, {name: a}, {name: a}, {name: a}, {name: a}]\n";
  for (int i = 1; i <= 9; ++i) {
    const std::string below = "*l" + std::to_string(i - 1);
    s += "  - name: R" + std::to_string(i) + "\n    children: &l" + std::to_string(i) + " [";
    for (int k = 0; k < 10; ++k) s += std::string(k ? ", " : "") + "{name: x, children: " + below + "}";
    s += "]\n";
  }
  return s;
}

// Prefabs p1..p30, each placing the one below twice: 2^30 objects if nothing stops it.
std::string ExponentialPrefabs() {
  // From p30 down to p0 the objects are 31 deep, within the 32 levels allowed, so it is the count
  // of objects and not the depth that must stop this one.
  std::string s = "prefabs:\n  p0: {name: x}\n";
  for (int i = 1; i <= 30; ++i)
    s += "  p" + std::to_string(i) + ": {name: x, children: [{prefab: p" + std::to_string(i - 1) + "}, {prefab: p" +
         std::to_string(i - 1) + "}]}\n";
  return s + "objects:\n  - {prefab: p30}\n";
}

// Prefabs p1..pn, each placing the one below once: objects n + 1 deep.
std::string PrefabChain(int n) {
  std::string s = "prefabs:\n  p0: {name: x}\n";
  for (int i = 1; i <= n; ++i)
    s += "  p" + std::to_string(i) + ": {name: x, children: [{prefab: p" + std::to_string(i - 1) + "}]}\n";
  return s + "objects:\n  - {prefab: p" + std::to_string(n) + "}\n";
}

// Closes as often as it opened, so the brackets balance and the depth alone is at fault. A parser
// that calls itself once per level would need stack for all 100000 levels of the row that uses
// this.
std::string Nested(int depth, const std::string& open, const std::string& inner, const std::string& close) {
  std::string s;
  for (int i = 0; i < depth; ++i) s += open;
  s += inner;
  for (int i = 0; i < depth; ++i) s += close;
  return s;
}

// How some rows reach their limit: in SceneTooLarge, 12 bytes of YAML and a comment of 2097152
// give the 2097164 of the message. In TemplateResultLeavesTheRange each number is allowed and for
// n = 1 the first product is still 1000000000, so the second one leaves the range. In
// RepeatStepCarriesBeyondTheCanvasRange, n = 1 stands at exactly 10000000 and n = 2 would stand at
// 20000000.
const Case kLimitCases[] = {
    // Files that are not files.
    {"IncludeNamesAFolder",
     {{"s.yaml", "include: [sub]\nobjects: []\n"}, {"sub", kFolder}},
     "$s.yaml:1: cannot read included file $sub: is a folder, not a file"},
    {"IncludeEntryIsAMap",
     {{"s.yaml", "include: [{a: 1}]\nobjects: []\n"}},
     "$s.yaml:1: an include is the name of a file of content/scenes/"},
    {"IncludeEntryIsEmpty",
     {{"s.yaml", "include: [\"\"]\nobjects: []\n"}},
     "$s.yaml:1: an include is the name of a file of content/scenes/"},
    {"IncludeNamesAFifo",
     {{"s.yaml", "objects: []\ninclude: [pipe.yaml]\n"}, {"pipe.yaml", kFifo}},
     "$s.yaml:2: cannot read included file $pipe.yaml: is not a regular file"},
    {"SceneIsAFifo", {{"s.yaml", kFifo}}, "$s.yaml: is not a regular file"},
    {"SceneIsAFolder", {{"s.yaml", kFolder}}, "$s.yaml: is a folder, not a file"},
    {"SceneTooLarge",
     {{"s.yaml", "objects: []\n" + std::string(std::size_t{2} << 20, '#')}},
     "$s.yaml: is 2097164 bytes, more than the 1048576"},
    {"IncludesItself", {{"s.yaml", "objects: []\ninclude: [s.yaml]\n"}}, "$s.yaml:2: includes nest more than 4 deep"},
    // Loops.
    {"PrefabPlacesItself",
     {{"s.yaml", "prefabs:\n  p: {name: P, children: [{prefab: p}]}\nobjects:\n  - {prefab: p}\n"}},
     "$s.yaml:2: prefab \"p\" places itself inside itself"},
    {"PrefabsPlaceEachOther",
     {{"s.yaml",
       "prefabs:\n  a: {name: A, children: [{prefab: b}]}\n  b: {name: B, children: [{prefab: a}]}\nobjects:\n  - "
       "{prefab: a}\n"}},
     "$s.yaml:3: prefab \"a\" places itself inside itself"},
    {"AliasLoop",
     {{"s.yaml", "objects: &o [{name: A, children: *o}]\n"}},
     "$s.yaml:1: an alias inside the node it names would repeat forever"},
    {"ObjectsNestTooDeep", {{"s.yaml", PrefabChain(40)}}, "$s.yaml:11: objects nest more than 32 deep"},
    {"YamlNestsTooDeep",
     {{"s.yaml", "objects: " + Nested(100000, "[", "", "]") + "\n"}},
     "$s.yaml:1: lists and maps nest more than 64 deep"},
    // Arithmetic.
    {"TemplateMultiplyOverflows",
     {{"s.yaml", "objects:\n  - {name: \"S{n*9223372036854775807}\", repeat: {var: n, from: 1, to: 2}}\n"}},
     "$s.yaml:2: template numbers stay within -1000000000..1000000000"},
    {"TemplateAddOverflows",
     {{"s.yaml", "objects:\n  - {name: \"S{n+9223372036854775807}\", repeat: {var: n, from: 1, to: 2}}\n"}},
     "$s.yaml:2: template numbers stay within"},
    {"TemplateMinimumNegated",
     {{"s.yaml", "objects:\n  - {name: \"S{n*-9223372036854775808}\", repeat: {var: n, from: 1, to: 2}}\n"}},
     "$s.yaml:2: template numbers stay within"},
    {"TemplateResultLeavesTheRange",
     {{"s.yaml", "objects:\n  - {name: \"S{n*1000000000*1000000000}\", repeat: {var: n, from: 1, to: 2}}\n"}},
     "$s.yaml:2: template arithmetic leaves -1000000000..1000000000"},
    // 65536 * 65536 is 0 in 32 bits: the arithmetic must not depend on the size of long.
    {"TemplateProductBeyond32Bits",
     {{"s.yaml", "objects:\n  - {name: \"S{n*65536}\", repeat: {var: n, from: 65536, to: 65536}}\n"}},
     "$s.yaml:2: template arithmetic leaves -1000000000..1000000000"},
    {"TemplateWidthHuge",
     {{"s.yaml", "objects:\n  - {name: \"S{n:2000000000}\", repeat: {var: n, from: 1, to: 2}}\n"}},
     "$s.yaml:2: a template width is a number of digits up to 16"},
    {"RepeatSpanOverflowsInt",
     {{"s.yaml", "objects:\n  - {name: \"S{n}\", repeat: {var: n, from: -2000000000, to: 2000000000}}\n"}},
     "$s.yaml:2: expected a whole number from -1000000000 to 1000000000, found \"-2000000000\""},
    // Size.
    {"NestedRepeatsTenThousandSquared",
     {{"s.yaml",
       "objects:\n  - name: \"R{i}\"\n    repeat: {var: i, from: 1, to: 10000}\n    children:\n      - {name: "
       "\"C{j}\", "
       "repeat: {var: j, from: 1, to: 10000}}\n"}},
     "$s.yaml:5: a scene has at most 10000 objects"},
    {"ExponentialPrefabTree", {{"s.yaml", ExponentialPrefabs()}}, "$s.yaml:4: a scene has at most 10000 objects"},
    {"BillionLaughs", {{"s.yaml", BillionLaughs()}}, "$s.yaml:5: a scene has at most 10000 objects"},
    // Numbers out of range.
    {"LayerBeyondInt",
     {{"s.yaml", "objects:\n  - {name: A, layer: 1e10}\n"}},
     "$s.yaml:2: expected a whole number from -2147483648 to 2147483647, found \"1e10\""},
    {"TextSizeBeyondInt",
     {{"s.yaml", "objects:\n  - {name: A, text: {text: hi, size: 3e9}}\n"}},
     "$s.yaml:2: expected a whole number from 1 to 1000, found \"3e9\""},
    {"SoundNumberBeyondInt",
     {{"s.yaml", "objects:\n  - name: A\n    components: [AudioManager, {Se_go: {noSE: 1e10}}]\n"}},
     "$s.yaml:3: expected a whole number from -2147483648 to 2147483647, found \"1e10\""},
    {"DropdownRowsHuge",
     {{"s.yaml", "objects:\n  - {name: A, dropdown: {rows: 2000000000}}\n"}},
     "$s.yaml:2: expected a whole number from 1 to 100, found \"2000000000\""},
    {"DropdownRowHeightHuge",
     {{"s.yaml", "objects:\n  - {name: A, dropdown: {rows: 8, row_height: 1e30}}\n"}},
     "$s.yaml:2: a dropdown's row_height is from 1 to 1920"},
    {"TextInsetNegative",
     {{"s.yaml", "objects:\n  - {name: A, text: {text: hi, inset: [-4, 0]}}\n"}},
     "$s.yaml:2: inset: [x, y] keeps a margin clear: neither is negative"},
    {"PositionHuge",
     {{"s.yaml", "objects:\n  - {name: A, pos: [1e30, 0]}\n"}},
     "$s.yaml:2: expected a number within 10000000, found \"1e30\""},
    {"RepeatStepCarriesBeyondTheCanvasRange",
     {{"s.yaml", "objects:\n  - {name: \"S{n}\", repeat: {var: n, from: 0, to: 10000, step: [10000000, 0]}}\n"}},
     "$s.yaml:2: the object's position (with its repeat step) is beyond 10000000"},
    // What yaml-cpp accepts silently.
    {"DuplicateKey",
     {{"s.yaml", "objects:\n  - name: A\n    pos: [0, 0]\n    name: B\n"}},
     "$s.yaml:4: the key \"name\" is given twice in one map"},
    {"SecondDocument",
     {{"s.yaml", "objects: []\n---\nobjects: []\n"}},
     "$s.yaml:2: a second YAML document (\"---\"); a file holds one"},
    {"DuplicateKeyInAnInclude",
     {{"s.yaml", "include: [i.yaml]\n"}, {"i.yaml", "objects: []\nobjects: []\n"}},
     "$i.yaml:2: the key \"objects\" is given twice in one map"},
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of Case;
// without it a failure prints the row as raw bytes.
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class SceneLimits : public ::testing::TestWithParam<Case> {};

// Builds the row's files in a content folder of its own, loads s.yaml from it through an engine
// with the game's registry, and compares the start of the error.
TEST_P(SceneLimits, EndsInALoadErrorWithFileAndLine) {
  const Case& c = GetParam();
  TempDir dir;
  const std::string scenes = dir / "scenes/";
  std::filesystem::create_directories(scenes);
  for (const auto& [name, text] : c.files) {
    const std::string path = scenes + name;
    if (text == kFolder) {
      std::filesystem::create_directory(path);
    } else if (text == kFifo) {
      // Nothing opens the writing end, so a plain open for reading would block; the row ends only
      // if the loader notices the pipe. This is an ASSERT because without the pipe the row would
      // test a missing file.
      ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
    } else {
      // Binary mode keeps the bytes as written, which SceneTooLarge counts. The temporary stream
      // closes the file at the end of the statement, before the engine reads it.
      std::ofstream(path, std::ios::binary) << text;
    }
  }
  platform::HeadlessBackend backend;
  host::MemoryStore store;
  // The last argument is the content folder: the scene name s stands for scenes/s.yaml below it.
  host::Engine engine(tobira::GameRegistry(), {&backend.audio(), &store, &backend.system()}, dir.path());
  engine.log().set_echo(false);

  const auto err = engine.LoadSceneNow("s");
  // A returned string is the error and an empty optional means success. The test stops here in
  // that case, because the lines below read *err.
  ASSERT_TRUE(err.has_value()) << "the scene loaded";
  std::string expected = c.error;
  // A message can name two files, the one that includes and the one included, so each $ is
  // replaced. The search starts again from the front, so the folder's own path must contain no $.
  for (auto at = expected.find('$'); at != std::string::npos; at = expected.find('$')) expected.replace(at, 1, scenes);
  EXPECT_EQ(err->substr(0, expected.size()), expected) << *err;
}

INSTANTIATE_TEST_SUITE_P(Files, SceneLimits, ::testing::ValuesIn(kLimitCases),
                         [](const ::testing::TestParamInfo<Case>& row) { return std::string(row.param.name); });

// The settings and the sound manifest are read the same way as scene files.
TEST(DataFiles, FoldersAndFifosAreRefusedWithTheirName) {
  TempDir dir;
  // Makes sounds and, inside it, a folder that bears the manifest's file name.
  std::filesystem::create_directories(dir / "sounds/manifest.yaml");
  std::filesystem::create_directories(dir / "settings.yaml");
  ASSERT_EQ(mkfifo((dir / "pipe.yaml").c_str(), 0600), 0);
  // One string serves all the calls and is compared whole, so each failed load has to replace what
  // the last one left.
  std::string error;
  EXPECT_FALSE(host::SoundManifest::Load(dir.path(), &error));
  // The / only joins text here, so the literal carries the message as well as the file name.
  EXPECT_EQ(error, dir / "sounds/manifest.yaml: is a folder, not a file");
  // The section's key and a description of it are passed in, so that the error can say what the
  // file is for.
  EXPECT_FALSE(host::LoadSettingsSection(dir / "settings.yaml", "links", "the links", &error));
  EXPECT_EQ(error, dir / "settings.yaml: is a folder, not a file (it holds the links under `links:`)");
  EXPECT_FALSE(host::LoadSettingsSection(dir / "pipe.yaml", "ads", "the ad unit ids", &error));
  EXPECT_EQ(error, dir / "pipe.yaml: is not a regular file (it holds the ad unit ids under `ads:`)");
}

TEST(DataFiles, SettingsRefuseDuplicateKeysAndSecondDocuments) {
  TempDir dir;
  std::ofstream(dir / "dup.yaml") << "links:\n  a: 1\n  a: 2\n";
  std::ofstream(dir / "two.yaml") << "links: {}\n---\nlinks: {}\n";
  std::string error;
  EXPECT_FALSE(host::LoadSettingsSection(dir / "dup.yaml", "links", "the links", &error));
  EXPECT_EQ(error, dir / "dup.yaml:3: the key \"a\" is given twice in one map");
  EXPECT_FALSE(host::LoadSettingsSection(dir / "two.yaml", "links", "the links", &error));
  EXPECT_EQ(error, dir / "two.yaml:2: a second YAML document (\"---\"); a file holds one");
}

}  // namespace
}  // namespace tobira::testing
