// Lines of a label: Latin breaks at spaces and after hyphens, Japanese between characters
// but never before closing punctuation or a small kana nor after an opening bracket,
// Korean at spaces, "\n" always, long words split.
#include <gtest/gtest.h>

#include "platform/sdl/line_break.h"

namespace platform {
namespace {

// Every character is 10 pixels wide, spaces included.
int TenPerCharacter(const std::string& s) { return static_cast<int>(DecodeUtf8(s).size()) * 10; }

struct Case {
  const char* what;
  const char* text;
  // The width is in pixels, and at 10 a character a width of 100 holds ten characters: "Open the"
  // takes 80, but "Open the door" would take 130, so "door" moves to the next line.
  int width;
  std::vector<std::string> lines;
};

TEST(LineBreak, BreaksWhereReadersExpect) {
  const Case cases[] = {
      {"fits on one line", "Open the door", 200, {"Open the door"}},
      {"Latin breaks at the space before the word that does not fit",
       "Open the door now",
       100,
       {"Open the", "door now"}},
      {"a newline always breaks", "Menu\nSave", 200, {"Menu", "Save"}},
      {"Japanese breaks between characters", "扉を開けて鍵", 40, {"扉を開け", "て鍵"}},
      {"a full stop never starts a line: it stays with the character before", "鍵を探す。次", 40, {"鍵を探", "す。次"}},
      {"a comma and a closing bracket stay too", "「鍵」、扉", 40, {"「鍵」、", "扉"}},
      {"an opening bracket never ends a line", "扉「鍵」", 30, {"扉", "「鍵」"}},
      {"a word wider than the box is split rather than cut", "Doorknob", 30, {"Doo", "rkn", "ob"}},
      {"Korean, like Latin, breaks at spaces", "문을 열어 주세요", 60, {"문을 열어", "주세요"}},
      {"a small kana never starts a line", "ちょっと待って", 30, {"ちょっ", "と待っ", "て"}},
      {"nor does the prolonged sound mark", "コーヒー", 30, {"コー", "ヒー"}},
      {"a character beyond the first plane breaks like its neighbours", "扉\U0001F6AA扉", 20, {"扉\U0001F6AA", "扉"}},
      {"a hyphen in a word may end a line", "well-known door", 60, {"well-", "known", "door"}},
      {"empty text is one empty line", "", 100, {""}},
  };
  for (const auto& c : cases) EXPECT_EQ(BreakLines(c.text, c.width, TenPerCharacter), c.lines) << c.what;
}

TEST(LineBreak, DecodesAndEncodesUtf8) {
  // One character each of one, two, three and four UTF-8 bytes, so that every sequence length goes
  // both ways.
  const std::string text = "a\u00e9\u6249\U0001F600";
  const auto cps = DecodeUtf8(text);
  ASSERT_EQ(cps, (std::vector<char32_t>{U'a', U'\u00e9', U'\u6249', U'\U0001F600'}));
  std::string back;
  for (char32_t c : cps) AppendUtf8(back, c);
  EXPECT_EQ(back, text);
  // The literal is in two parts because a hex escape takes all the hex digits after it, and "a" is
  // one.
  EXPECT_EQ(DecodeUtf8("\xff"
                       "a"),
            (std::vector<char32_t>{0xFFFD, U'a'}))
      << "a stray byte becomes the replacement character";
}

}  // namespace
}  // namespace platform
