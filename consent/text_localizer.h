// Translated labels: at scene start, the text label of the same object takes its Japanese,
// Korean or Traditional Chinese text (and, if given, font size) by the system language.
// Every other language keeps the text and size the scene gave the label.
#pragma once

#include <string>

#include "host/component.h"
#include "host/registry.h"

namespace tobira {

class TextLocalizer : public host::Component {
 public:
  static constexpr const char* kTypeName = "TextLocalizer";

  std::string JapaneseText;
  int JapaneseFontSize = 0;  // 0 keeps the label's own size
  std::string koreanText;
  int koreanFontSize = 0;
  std::string ChineseText;  // Traditional Chinese
  int ChineseFontSize = 0;

  void Start() override;
};

void RegisterTextLocalizer(host::Registry& r);

}  // namespace tobira
