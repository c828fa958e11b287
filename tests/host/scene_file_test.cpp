// Scene files: what a good one builds, and the message a broken one gets (file and line).
#include <gtest/gtest.h>

#include <sstream>

#include "host/scene_loader.h"
#include "rooms/moves.h"
#include "tests/support/game_fixture.h"

namespace tobira::testing {
namespace {

class SceneFile : public GameFixture {};

// The field what names the row in a failure, yaml is loaded as a scene called bad, and message is
// compared as a prefix, so a row may stop in the middle of a list of suggestions.
struct Broken {
  const char* what;
  const char* yaml;
  const char* message;  // how the error starts: file:line: text
};

// Each row: one fault, the smallest scene that shows it, and the error it must give.
const Broken kBroken[] = {
    {"bad syntax", "objects:\n  - name: [unclosed\n", "bad.yaml:3: end of sequence flow not found"},
    {"unknown component type", "objects:\n  - name: A\n    components: [Movez]\n",
     "bad.yaml:3: unknown component type \"Movez\" (nearest: Moves, "},
    {"unknown operation", "objects:\n  - name: A\n    button: [Moves.STAGE126]\n",
     "bad.yaml:3: unknown operation Moves.STAGE126 (nearest: Moves.STAGE125, Moves.STAGE124)"},
    {"operation without a type", "objects:\n  - name: A\n    button: [STAGE001]\n",
     "bad.yaml:3: an operation is named \"Type.Operation\", found \"STAGE001\""},
    {"unknown field", "objects:\n  - name: A\n    components:\n      - Moves: {PanelRoom: A}\n",
     "bad.yaml:4: unknown field Moves.PanelRoom (nearest: PanelRooms)"},
    {"unknown object name", "objects:\n  - name: A\n    components:\n      - Moves: {PanelRooms: Strip}\n",
     "bad.yaml:4: no object named \"Strip\" (nearest: A)"},
    {"object reference left out", "objects:\n  - name: A\n    components:\n      - Moves: {PanelRooms: A}\n",
     "bad.yaml:4: Moves on \"A\" leaves field PanelItems unset"},
    {"binding with no such component in the scene", "objects:\n  - name: A\n    button: [Moves.STAGE001]\n",
     "bad.yaml:3: control \"A\" binds Moves.STAGE001, but the scene has no Moves"},
    {"unknown object key", "objects:\n  - name: A\n    posision: [0, 0]\n",
     "bad.yaml:3: unknown object key \"posision\" (nearest: pos)"},
    {"not a number", "objects:\n  - name: A\n    pos: [0, left]\n", "bad.yaml:3: expected a number, found \"left\""},
    {"unknown prefab", "objects:\n  - {name: A, prefab: arow}\n", "bad.yaml:2: unknown prefab \"arow\""},
    {"unknown template variable", "objects:\n  - {name: \"S{m}\", repeat: {var: n, from: 1, to: 2}}\n",
     "bad.yaml:2: unknown template variable \"m\" in \"S{m}\""},
    {"ambiguous name",
     "objects:\n  - {name: A}\n  - {name: A}\n  - name: B\n    components:\n      - FlagManager\n      - Moves: "
     "{PanelRooms: A}\n",
     "bad.yaml:7: the name \"A\" is used by 2 objects; name it by its path (Parent/Child)"},
    {"no objects", "prefabs: {}\n", "bad.yaml:1: a scene file needs a list \"objects\""},
};

TEST_F(SceneFile, EveryFaultNamesTheFileAndLine) {
  // The managers stay through the later loads, so a row need not bring its own.
  Load(std::string("objects:") + kManagers);
  for (const auto& b : kBroken) {
    const std::string err = LoadError(b.yaml, "bad");
    // The error is cut to the length of the message; a shorter or empty error simply compares
    // unequal.
    EXPECT_EQ(err.substr(0, std::string(b.message).size()), b.message) << b.what << ": " << err;
  }
}

TEST_F(SceneFile, ARefusedSceneLeavesTheCurrentOneAsItWas) {
  // Keep is only a name here: the object has no keep flag, so it is the refusal that preserves it,
  // not the rule for kept objects.
  Load(std::string("objects:") + kManagers + "  - {name: Keep}\n", "first");
  EXPECT_FALSE(LoadError("objects:\n  - {name: A, components: [Nope]}\n", "second").empty());
  EXPECT_EQ(engine->scene_name(), "first");
  EXPECT_NE(engine->Find("Keep"), nullptr);
  EXPECT_TRUE(Logged("second.yaml:2: unknown component type \"Nope\""));
}

TEST_F(SceneFile, PrefabsArePlacedWithOverridesPatchesAndRepeats) {
  // Three mechanisms work together: the repeat makes P1 to P3, the prefab panel puts a Go{n} and a
  // Label{n} inside each, and the patch replaces the variable that Go{n} would pass to arrow. The
  // fields of Moves are spelled out as null because a reference left out is an error.
  Load(std::string(R"(
prefabs:
  arrow:
    size: [100, 100]
    image: {picture: "arrow.svg", color: "#ff000080"}
    button: ["Moves.STAGE{to:03}"]
  panel:
    size: [500, 500]
    children:
      - {name: "Go{n}", prefab: arrow, vars: {to: 1}, pos: [200, 0]}
      - {name: "Label{n}", text: {text: "Stage {n}", size: 40, align: left}}
objects:)") +
       kManagers + R"(
  - name: Strip
    children:
      - {name: "P{n}", prefab: panel, repeat: {var: n, from: 1, to: 3, step: [2500, 0]}, patch: {"Go{n}": {vars: {to: "{n+1}"}}}}
  - name: Moves
    components:
      - Moves: {PanelRooms: Strip, PanelItems: null, Waku1: null, Waku2: null, Waku3: null, Waku4: null,
                Waku5: null, Waku6: null, Waku7: null, Waku8: null, Waku9: null, Waku10: null}
)");
  host::SceneObject& p3 = Obj("P3");
  // The step counts from the first copy: (3 - 1) * 2500 = 5000.
  EXPECT_EQ(p3.local_position().x, 5000.0F);
  host::SceneObject& go3 = Obj("Go3");
  EXPECT_EQ(go3.local_position().x, 200.0F);
  ASSERT_TRUE(go3.button);
  ASSERT_EQ(go3.button->on_click.size(), 1U);
  // For n = 3 the patch sets to = 4 in place of the panel's 1, and {to:03} pads it to three
  // digits.
  EXPECT_EQ(go3.button->on_click[0].label(), "Moves.STAGE004");
  // The last pair of hex digits is the alpha: 80 is 128 of 255.
  EXPECT_EQ(go3.image->color, (host::Color{1, 0, 0, 128.0F / 255.0F}));
  EXPECT_EQ(Obj("Label2").text->text, "Stage 2");
  EXPECT_EQ(Obj("Label2").text->align, host::Align::Left);
}

TEST_F(SceneFile, ALabelsInsetKeepsItsTextOffTheEdgeOfItsPicture) {
  Load(std::string("objects:") + kManagers +
       "  - {name: Bubble, pos: [0, 0], size: [860, 150], text: {text: hi, inset: [40, 8]}}\n");
  engine->BuildDisplayList();
  const host::SceneObject& bubble = Obj("Bubble");
  const host::Rect whole = bubble.ScreenRect();
  // The label is recognised by the address of its text, since the scene may draw others.
  for (const auto& it : engine->display_list().items)
    if (it.kind == host::DrawItem::Kind::Label && it.text == &*bubble.text) {
      // The inset is taken from both sides: 860 - 2 * 40 = 780 and 150 - 2 * 8 = 134.
      EXPECT_EQ(it.rect, (host::Rect{whole.x + 40, whole.y + 8, 780, 134}));
      return;
    }
  // Reached only when no item matched, because the loop returns at the first match.
  ADD_FAILURE() << "the bubble's label was not drawn";
}

TEST_F(SceneFile, TheDemoStripLoadsAndItsArrowsMoveTheStrip) {
  Load(std::string("objects:") + kManagers);
  LoadContent("demo_strip");
  host::SceneObject& strip = Obj("PanelRooms");
  TapObject("Right1");
  // The strip itself moves, so going one panel to the right takes it 2500 to the left. Right2 and
  // Left3 then cancel out.
  EXPECT_EQ(strip.local_position().x, -2500.0F);
  TapObject("Right2");
  TapObject("Left3");
  EXPECT_EQ(strip.local_position().x, -2500.0F);
  EXPECT_EQ(engine->FindFirst<Moves>()->PanelRooms.get(), &strip);
}

TEST_F(SceneFile, KeptObjectsSurviveALoadAndTheRestGoes) {
  Load(std::string("objects:") + kManagers + "  - {name: Old}\n  - {name: Kept, keep: true}\n", "one");
  Load("objects:\n  - {name: New}\n", "two");
  EXPECT_EQ(engine->Find("Old"), nullptr);
  EXPECT_NE(engine->Find("Kept"), nullptr);
  // Managers came with the first text and is still there, though the second does not name it.
  EXPECT_NE(engine->Find("Managers"), nullptr);
  EXPECT_NE(engine->Find("New"), nullptr);
}

// The objects of the scene, depth first: path, position, size, components, what the
// buttons bind and the texts; enough to tell two builds of one scene apart.
std::string Outline(const host::SceneObject& o) {
  std::ostringstream out;
  out << o.path() << " at " << o.local_position().x << "," << o.local_position().y << " size " << o.size().x << "x"
      << o.size().y << ", " << o.components().size() << " components";
  if (o.button)
    for (const auto& b : o.button->on_click) out << " " << b.label();
  if (o.text) out << " \"" << o.text->text << "\"";
  out << "\n";
  // Each object writes its own line before its children's, so a change of order or nesting changes
  // the outline as well.
  for (const auto& c : o.children()) out << Outline(*c);
  return out.str();
}
std::string Outline(const host::Engine& engine) {
  std::string out;
  for (const auto& r : engine.roots()) out += Outline(*r);
  return out;
}

// Documents kept across loads (as the fuzz targets keep them) are only read: the same text
// builds the same scene, and fails with the same file and line, on every later load.
class KeptDocuments : public GameFixture {
 protected:
  void TearDown() override {
    // The setting outlives the fixture, so it is put back to 0; otherwise later tests would go on
    // with kept documents.
    host::KeepParsedSceneFiles(0);
    GameFixture::TearDown();
  }
};

TEST_F(KeptDocuments, TheRoomBuildsAsFromAFreshParse) {
  LoadContent("splash");  // the managers the room looks up
  LoadContent("room1");
  LoadContent("room1");  // what the room keeps stands where a later load leaves it
  const std::string parsed_afresh = Outline(*engine);
  // Two empty outlines would also be equal; this makes sure there is something to compare.
  ASSERT_GT(parsed_afresh.size(), 10000U) << "room1 builds few objects";
  host::KeepParsedSceneFiles(8);
  // Load 1 fills the kept documents and loads 2 and 3 read them, so a change made to a document
  // while building would show from load 2 on.
  for (int load = 1; load <= 3; ++load) {
    LoadContent("room1");
    EXPECT_EQ(Outline(*engine), parsed_afresh) << "load " << load << " with the documents kept";
  }
}

TEST_F(KeptDocuments, EveryFaultStillNamesTheFileAndLine) {
  Load(std::string("objects:") + kManagers);
  host::KeepParsedSceneFiles(8);
  // Every row goes under the name bad, so a document looked up by name alone would give one row
  // the fault of another.
  for (int load = 1; load <= 2; ++load)
    for (const auto& b : kBroken) {
      const std::string err = LoadError(b.yaml, "bad");
      EXPECT_EQ(err.substr(0, std::string(b.message).size()), b.message) << b.what << ", load " << load << ": " << err;
    }
}

}  // namespace
}  // namespace tobira::testing
