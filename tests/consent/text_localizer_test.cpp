/*
 * Checks the components that fit a scene to the player's system as it starts: TextLocalizer, which
 * puts a translation and its font size on a label, and SysInfo, which turns full screen off for
 * certain device models. Each case sets the language or model first, then loads a small scene and
 * runs one frame, because the components act at scene start. RunsWindowed, the model check, is
 * also tried alone on plain strings.
 */
#include <gtest/gtest.h>

#include "consent/sys_info.h"
#include "host/locale.h"
#include "tests/support/game_fixture.h"

namespace tobira::testing {
namespace {

// Two labels: one with every translation and the Korean size left at 0, one with sizes
// for all three and an empty Japanese text.
constexpr const char* kLabels = R"(objects:
  - name: Greeting
    size: [600, 100]
    text: {text: "Hello", size: 40}
    components:
      - TextLocalizer:
          JapaneseText: "こんにちは"
          JapaneseFontSize: 44
          koreanText: "안녕하세요"
          koreanFontSize: 0
          ChineseText: "你好"
          ChineseFontSize: 0
  - name: Notice
    size: [600, 100]
    text: {text: "Saved", size: 40}
    components:
      - TextLocalizer:
          JapaneseText: ""
          JapaneseFontSize: 0
          koreanText: "저장됨"
          koreanFontSize: 36
          ChineseText: "已儲存"
          ChineseFontSize: 38
)";

class Labels : public GameFixture {
 protected:
  struct Label {
    std::string text;
    int size;
  };
  Label Shown(const std::string& name) { return {Obj(name).text->text, Obj(name).text->font_size}; }
};

TEST_F(Labels, EachLanguageShowsItsTranslationOrTheScenesText) {
  struct Case {
    const char* tag;  // the system language, as the player's locale gives it
    Label greeting, notice;
  } cases[] = {
      {"en_US.UTF-8", {"Hello", 40}, {"Saved", 40}}, {"fr_FR", {"Hello", 40}, {"Saved", 40}},
      {"zh_CN", {"Hello", 40}, {"Saved", 40}},        // Simplified Chinese keeps the scene's text
      {"zh", {"Hello", 40}, {"Saved", 40}},           // so does Chinese without a script
      {"ko_KR", {"안녕하세요", 40}, {"저장됨", 36}},  // size 0 keeps the label's own size
      {"ja_JP", {"こんにちは", 44}, {"", 40}},        // an empty translation empties the label
      {"zh_TW", {"你好", 40}, {"已儲存", 38}},       {"zh-Hant", {"你好", 40}, {"已儲存", 38}},
  };
  for (const auto& c : cases) {
    engine->system().SetLanguage(host::LanguageFromTag(c.tag), c.tag);
    // Loading again brings back the scene's own text and size. Without it zh_TW would follow ja_JP
    // with Greeting still at 44, and its size of 0, which keeps what the label has, would leave 44
    // where 40 is expected.
    Load(kLabels);
    Frames(1);
    const Label g = Shown("Greeting"), n = Shown("Notice");
    EXPECT_EQ(g.text, c.greeting.text) << c.tag;
    EXPECT_EQ(g.size, c.greeting.size) << c.tag;
    EXPECT_EQ(n.text, c.notice.text) << c.tag;
    EXPECT_EQ(n.size, c.notice.size) << c.tag;
  }
}

TEST_F(Labels, ALocalizerOnAnObjectWithoutALabelSaysSo) {
  // Japanese is set because this object has a translation for it, yet no text to put it on.
  engine->system().SetLanguage(host::Language::Japanese, "ja");
  Load(R"(objects:
  - name: Picture
    components: [{TextLocalizer: {JapaneseText: "絵"}}]
)");
  Frames(1);
  EXPECT_TRUE(Logged("TextLocalizer on \"Picture\": the object has no text label"));
}

// The model name is searched for anywhere in the string, with case but without word limits:
// "Google Pixel 3 XLx" contains "Google Pixel 3 XL" and counts, while "Google Pixel 3" is too
// short.
TEST(WindowedModels, OnlyTheTwoModelsInExactCaseLeaveFullScreen) {
  struct Case {
    const char* model;
    bool windowed;
  } cases[] = {
      {"Google Pixel 3 XL", true},
      {"Sharp AQUOS R2", true},
      {"SHV42 Sharp AQUOS R2 (docomo)", true},  // words before and after
      {"Google Pixel 3 XLx", true},
      {"Google Pixel 3", false},  // no XL
      {"google pixel 3 xl", false},
      {"SHARP AQUOS R2", false},
      {"Sharp AQUOS R", false},
      {"", false},
  };
  for (const auto& c : cases) EXPECT_EQ(RunsWindowed(c.model), c.windowed) << c.model;
}

class DeviceAdjustment : public GameFixture {};

TEST_F(DeviceAdjustment, SceneStartSwitchesFullScreenOffOnAListedModelAndNeverOn) {
  // The last two rows start outside full screen: neither a listed nor an unlisted model may turn
  // it on.
  struct Case {
    const char* model;
    bool fullscreen_before, fullscreen_after;
  } cases[] = {
      {"Sharp AQUOS R2", true, false},
      {"Google Pixel 3", true, true},
      {"Google Pixel 3 XL", false, false},
      {"Pixel 7", false, false},
  };
  for (const auto& c : cases) {
    engine->system().SetDeviceModel(c.model);
    engine->system().SetFullscreen(c.fullscreen_before);
    Load("objects:\n  - {name: Device, components: [SysInfo]}\n");
    Frames(1);
    EXPECT_EQ(engine->system().fullscreen(), c.fullscreen_after) << c.model;
  }
}

}  // namespace
}  // namespace tobira::testing
