// A small room for testing the room's rules through the real engine: the managers, both
// strips, the ten slots with frames and icons (with their state pictures), the scenery
// pictures, the five locks and the dial with their wheels, the box sequence, and every
// room component wired to them. The sound table holds 30 test clips.
#pragma once

#include <initializer_list>
#include <string>
#include <vector>

#include "audio/audio_manager.h"
#include "host/engine.h"
#include "rooms/moves.h"
#include "state/flag_manager.h"
#include "tests/support/game_fixture.h"
#include "tests/support/room_scene_text.h"

namespace tobira::testing {

// Builds the scene as indented text. The literal ends inside the fields of Moves and the appended
// lines carry on from there, so both their order and their indentation decide which component a
// field belongs to.
inline std::string RoomRulesScene() {
  std::string s = R"(
objects:
  - name: Managers
    components: [FlagManager, GdManager, FadeManager, AudioManager]
  - name: Frame
    size: [1000, 1000]
    pos: [0, 400]
    mask: true
    children:
      - name: PanelRooms
        children:
          - {name: "S{n:03}", repeat: {var: n, from: 1, to: 125, step: [2500, 0]}, size: [1000, 1000]}
  - name: CloseupFrame
    size: [1000, 1000]
    pos: [0, 400]
    mask: true
    children:
      - name: PanelItems
        pos: [-2500, 0]
  - name: Bar
    pos: [0, -500]
    children:
      - name: "Slot{n}"
        repeat: {var: n, from: 1, to: 10, step: [100, 0]}
        pos: [-450, 0]
        size: [90, 90]
        image: "standin:{n}"
        button: ["ItemWaku.ITEM{n:02}waku"]
        children:
          - {name: "Icon{n}", active: false, size: [80, 80], image: {picture: "standin:icon {n}", raycast: false}}
          - {name: "Waku{n}", size: [90, 90], image: {picture: "standin:frame", raycast: false}}
  - name: States
    children:
      - {name: "Icon{n}_1", repeat: {var: n, from: 1, to: 10}}
      - {name: Icon1_2}
      - {name: Icon2_2}
  - name: Scenery
    children:
      - {name: "Kesi{n}", repeat: {var: n, from: 1, to: 9}}
      - {name: "Box{n}", repeat: {var: n, from: 1, to: 3}}
  - name: Wheels
    children:
      - {name: "L1W{w}", repeat: {var: w, from: 1, to: 4}, image: "sym/1_0.svg"}
      - {name: "L2W{w}", repeat: {var: w, from: 1, to: 3}, image: "sym/2_0.svg"}
      - {name: "L3W{w}", repeat: {var: w, from: 1, to: 4}, image: "sym/3_0.svg"}
      - {name: "L4W{w}", repeat: {var: w, from: 1, to: 3}, image: "sym/4_0.svg"}
      - {name: "L5W{w}", repeat: {var: w, from: 1, to: 3}, image: "sym/5_0.svg"}
      - {name: "L6W1", image: "sym/6_0.svg"}
  - name: Room
    components:
      - Moves:
          PanelRooms: PanelRooms
          PanelItems: PanelItems
)";
  // Still part of Moves: its ten frame fields. They have to come before the next component begins.
  s += NumberedFields("Waku", "Waku", 10);
  s += "      - ItemWaku:\n          PanelItems: PanelItems\n";
  // The same ten frames again, this time as fields of ItemWaku, so both components act on the same
  // objects.
  s += NumberedFields("Waku", "Waku", 10);
  s += "      - MoveAboutItems: {PanelItems: PanelItems}\n";
  s += RoomPollingComponents();
  s += "      - KivaAmime1: {PanelRooms: PanelRooms, Box1: Box1, Box2: Box2, Box3: Box3}\n";
  // Locks 1..5 and the dial (6); lock 3 and the dial have eight symbols.
  const int wheels[] = {4, 3, 4, 3, 3, 1};
  // In the same order as the wheel counts above, since both are read at l - 1. The counts must
  // also match the wheel objects named in the scene text.
  const char* types[] = {"Kivabox1Answer", "Kivabox2Answer", "Kivabox3Answer",
                         "Kivabox4Answer", "Kivabox5Answer", "kivabox"};
  // For l = 2 this writes boxButton: [L2W1, L2W2, L2W3] and boxPicture: [sym/2_0.svg, ...
  // sym/2_9.svg]. Picture k of the list is symbol k.
  for (int l = 1; l <= 6; ++l) {
    const int symbols = (l == 3 || l == 6) ? 8 : 10;
    s += std::string("      - ") + types[l - 1] + ":\n          boxButton: [";
    for (int w = 1; w <= wheels[l - 1]; ++w) s += (w > 1 ? ", L" : "L") + std::to_string(l) + "W" + std::to_string(w);
    s += "]\n          boxPicture: [";
    for (int k = 0; k < symbols; ++k)
      s += (k ? ", sym/" : "sym/") + std::to_string(l) + "_" + std::to_string(k) + ".svg";
    s += "]\n";
    // The dial is given no room strip; the five locks are.
    if (l != 6) s += "          PanelRooms: PanelRooms\n";
  }
  return s;
}

// Gives tests a loaded scene in which no frame has run yet. A test sets flags, calls an operation
// or taps, then reads flags and strip positions back. Whatever the components do at the scene
// start happens in the first Frames() call, so a test that depends on it must make that call
// itself.
class RoomRules : public GameFixture {
 protected:
  void SetUp() override {
    // First, because the AudioManager used below is a component of this scene.
    Load(RoomRulesScene());
    std::vector<std::string> clips;
    clips.reserve(30);
    // The number in the name is the index in the table, so sound 21 is test/se21.wav.
    for (int n = 0; n < 30; ++n) clips.push_back("test/se" + std::to_string(n) + ".wav");
    AudioManager::Instance()->clip = clips;
  }

  FlagManager& Flags() { return *FlagManager::Instance(); }
  // Lets a test write SetFlags({4, 14}). The argument passed on is a vector, so the overload below
  // is chosen and this one does not call itself.
  void SetFlags(std::initializer_list<int> set) { SetFlags(std::vector<int>(set)); }
  void SetFlags(const std::vector<int>& set) {
    // The list is the whole state, not an addition to it. Indices are not checked, so they must
    // lie within the table.
    Flags().ResetFlags();
    for (int f : set) Flags().flags[static_cast<std::size_t>(f)] = true;
  }
  // The indices of the set flags, ascending.
  std::vector<int> SetFlagList() {
    std::vector<int> out;
    for (std::size_t i = 0; i < Flags().flags.size(); ++i)
      if (Flags().flags[i]) out.push_back(static_cast<int>(i));
    return out;
  }
  float RoomX() { return Obj("PanelRooms").local_position().x; }
  float CloseupX() { return Obj("PanelItems").local_position().x; }
  // Stages count from 1 and the strip moves left: stage 1 stands at 0, stage 50 at -122500. These
  // are whole numbers that a float holds exactly, so tests may compare with EXPECT_EQ.
  static float StageX(int n) { return -2500.0F * static_cast<float>(n - 1); }
  // Close-ups count from 0 and the strip moves right, the opposite of the stages.
  static float CloseupXOf(int k) { return 2500.0F * static_cast<float>(k); }
  // The scene objects the rules act on, found also while hidden.
  host::SceneObject& Any(const std::string& path) {
    // Compares the object's name only, not a path of parents, and takes the first match, so names
    // in the scene have to be unique.
    for (const auto& r : engine->roots())
      if (host::SceneObject* o = host::FindInTree(*r, [&](const host::SceneObject& x) { return x.name() == path; }))
        return *o;
    // A reference cannot be empty, so a mistyped name ends the test here with the name in the
    // message.
    throw std::runtime_error("no object " + path);
  }
};

}  // namespace tobira::testing
