// Breaking a label's text into lines that fit its width where Unicode's line breaking rules
// allow (ICU's line break iterator): at spaces for Latin and Korean text, between CJK
// characters otherwise, never putting closing punctuation ("。", "、", "」") or a small
// kana at the start of a line nor opening brackets at the end. SDL_ttf's own wrapping knows
// none of these rules, so labels are broken here and drawn line by line.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace platform {

// Width of a piece of UTF-8 text in pixels.
using MeasureText = std::function<int(const std::string&)>;

// Lines of `text` no wider than `max_width` where possible (a single word or character
// wider than the box stands on its own line). "\n" always breaks.
std::vector<std::string> BreakLines(const std::string& text, int max_width, const MeasureText& measure);

// The code points of UTF-8 text; a malformed byte becomes U+FFFD.
std::vector<char32_t> DecodeUtf8(const std::string& text);
void AppendUtf8(std::string& out, char32_t c);

}  // namespace platform
