/*
 * Replaces a label's text, and its font size where one is given, at scene start by matching the
 * system language against a small table. The rows hold pointers to members rather than values, so
 * one loop in Start serves each translated language and reads the fields of the component it runs
 * on. A language without a row leaves the label as it was.
 */
#include "consent/text_localizer.h"

#include "host/engine.h"

namespace tobira {

namespace {

// One row per translated language, in the order they are tested: the language, the
// translation and its font size (0: the label keeps its size).
struct Translation {
  host::Language language;
  std::string TextLocalizer::*text;
  int TextLocalizer::*font_size;
};
constexpr Translation kTranslations[] = {
    {.language = host::Language::Korean,
     .text = &TextLocalizer::koreanText,
     .font_size = &TextLocalizer::koreanFontSize},
    {.language = host::Language::ChineseTraditional,
     .text = &TextLocalizer::ChineseText,
     .font_size = &TextLocalizer::ChineseFontSize},
    {.language = host::Language::Japanese,
     .text = &TextLocalizer::JapaneseText,
     .font_size = &TextLocalizer::JapaneseFontSize},
};

}  // namespace

void TextLocalizer::Start() {
  auto& label = game_object().text;
  if (!label) {
    engine().log().Error("TextLocalizer on \"" + game_object().path() + "\": the object has no text label");
    return;
  }
  for (const auto& t : kTranslations) {
    if (engine().system().language() != t.language) continue;
    // On a Korean system this reads koreanText. An empty translation is copied too and blanks the
    // label, whereas a font size of 0 is skipped.
    label->text = this->*t.text;
    if (this->*t.font_size != 0) label->font_size = this->*t.font_size;
  }
}

void RegisterTextLocalizer(host::Registry& r) {
  r.Register<TextLocalizer>(TextLocalizer::kTypeName, "a label's text in the player's language")
      .field("JapaneseText", &TextLocalizer::JapaneseText, "the label in Japanese")
      .field("JapaneseFontSize", &TextLocalizer::JapaneseFontSize, "its font size in Japanese; 0 keeps the label's")
      .field("koreanText", &TextLocalizer::koreanText, "the label in Korean")
      .field("koreanFontSize", &TextLocalizer::koreanFontSize, "its font size in Korean; 0 keeps the label's")
      .field("ChineseText", &TextLocalizer::ChineseText, "the label in Traditional Chinese")
      .field("ChineseFontSize", &TextLocalizer::ChineseFontSize,
             "its font size in Traditional Chinese; 0 keeps the label's");
}

}  // namespace tobira
