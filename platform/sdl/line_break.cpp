#include "platform/sdl/line_break.h"

#include <unicode/ubrk.h>

#include <cstdint>
#include <cstdio>
#include <memory>

namespace platform {

namespace {

bool IsSpace(char32_t c) { return c == U' ' || c == U'\t' || c == U'\u3000'; }

// Hangul syllables and jamo: Korean is written with spaces between words and wraps there,
// as a Korean reader expects, where Unicode's rules alone would break inside a word.
bool IsHangul(char32_t c) {
  return (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0x1100 && c <= 0x11FF) || (c >= 0x3130 && c <= 0x318F) ||
         (c >= 0xA960 && c <= 0xA97F) || (c >= 0xD7B0 && c <= 0xD7FF);
}

std::string Encode(const std::u32string& s) {
  std::string out;
  for (char32_t c : s) AppendUtf8(out, c);
  return out;
}

std::u32string TrimRight(std::u32string s) {
  while (!s.empty() && IsSpace(s.back())) s.pop_back();
  return s;
}

void AppendUtf16(std::u16string& out, char32_t c) {
  if (c > 0x10FFFF) c = 0xFFFD;
  if (c < 0x10000) {
    out.push_back(static_cast<char16_t>(c));
  } else {
    out.push_back(static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10)));
    out.push_back(static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF)));
  }
}

// One line break iterator per thread, kept: opening one reads its rules, which costs more
// than breaking a label.
UBreakIterator* LineIterator(UErrorCode& status) {
  struct Close {
    void operator()(UBreakIterator* it) const { ubrk_close(it); }
  };
  thread_local UErrorCode opened = U_ZERO_ERROR;
  thread_local std::unique_ptr<UBreakIterator, Close> it(ubrk_open(UBRK_LINE, "", nullptr, 0, &opened));
  status = opened;
  return U_SUCCESS(opened) ? it.get() : nullptr;
}

// Pieces that stay together on one line, as ICU's line break iterator (Unicode's line
// breaking rules, strict for Japanese) finds them: a word with its trailing spaces, a CJK
// character with the punctuation that may not be parted from it. Without ICU's data every
// paragraph is one piece, which the split of over-wide lines then cuts by characters.
std::vector<std::u32string> Units(const std::u32string& para) {
  std::vector<std::u32string> units;
  if (para.empty()) return units;
  std::u16string text;
  std::vector<std::size_t> to_code_point;  // UTF-16 offset -> index into para
  for (std::size_t i = 0; i < para.size(); ++i) {
    while (to_code_point.size() <= text.size()) to_code_point.push_back(i);
    AppendUtf16(text, para[i]);
  }
  to_code_point.resize(text.size() + 1, para.size());
  UErrorCode status = U_ZERO_ERROR;
  UBreakIterator* it = LineIterator(status);
  if (it) ubrk_setText(it, reinterpret_cast<const UChar*>(text.data()), static_cast<int32_t>(text.size()), &status);
  if (U_FAILURE(status)) {
    static bool said = false;
    if (!said)
      std::fprintf(stderr, "tobira: ICU cannot break lines (%s); labels wrap by characters\n", u_errorName(status));
    said = true;
    units.push_back(para);
    return units;
  }
  std::size_t start = 0;
  for (int32_t b = ubrk_following(it, 0); b != UBRK_DONE; b = ubrk_next(it)) {
    const std::size_t end = to_code_point[static_cast<std::size_t>(b)];
    if (end <= start) continue;
    // Between two Hangul letters is inside a Korean word: the piece goes on.
    if (end < para.size() && IsHangul(para[end - 1]) && IsHangul(para[end])) continue;
    units.push_back(para.substr(start, end - start));
    start = end;
  }
  if (start < para.size()) units.push_back(para.substr(start));
  return units;
}

}  // namespace

std::vector<char32_t> DecodeUtf8(const std::string& text) {
  std::vector<char32_t> out;
  for (std::size_t i = 0; i < text.size();) {
    const auto b = static_cast<unsigned char>(text[i]);
    int len = b < 0x80 ? 1 : (b >> 5) == 6 ? 2 : (b >> 4) == 14 ? 3 : (b >> 3) == 30 ? 4 : 0;
    char32_t c = len == 1 ? b : len == 2 ? (b & 0x1F) : len == 3 ? (b & 0x0F) : (b & 0x07);
    bool ok = len > 0 && i + static_cast<std::size_t>(len) <= text.size();
    for (int k = 1; ok && k < len; ++k) {
      const auto nb = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
      if ((nb >> 6) != 2) ok = false;
      c = (c << 6) | (nb & 0x3F);
    }
    if (!ok) {
      out.push_back(0xFFFD);
      ++i;
      continue;
    }
    out.push_back(c);
    i += static_cast<std::size_t>(len);
  }
  return out;
}

void AppendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out.push_back(static_cast<char>(c));
  } else if (c < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (c >> 6)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else if (c < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (c >> 12)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (c >> 18)));
    out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  }
}

std::vector<std::string> BreakLines(const std::string& text, int max_width, const MeasureText& measure) {
  std::vector<std::string> lines;
  const std::vector<char32_t> all = DecodeUtf8(text);
  std::u32string para;
  auto break_paragraph = [&] {
    std::u32string line;
    for (const auto& unit : Units(para)) {
      const std::u32string candidate = TrimRight(line + unit);
      if (line.empty() || measure(Encode(candidate)) <= max_width) {
        line += unit;
        continue;
      }
      lines.push_back(Encode(TrimRight(line)));
      line = unit;
    }
    lines.push_back(Encode(TrimRight(line)));
    para.clear();
  };
  for (char32_t c : all) {
    if (c == U'\n')
      break_paragraph();
    else if (c != U'\r')
      para.push_back(c);
  }
  break_paragraph();
  // A word wider than the box is split by characters rather than cut off.
  std::vector<std::string> out;
  for (const auto& l : lines) {
    if (measure(l) <= max_width) {
      out.push_back(l);
      continue;
    }
    const std::vector<char32_t> cps = DecodeUtf8(l);
    std::u32string rest(cps.begin(), cps.end());
    while (!rest.empty()) {
      std::size_t n = 1;
      while (n < rest.size() && measure(Encode(rest.substr(0, n + 1))) <= max_width) ++n;
      out.push_back(Encode(rest.substr(0, n)));
      rest.erase(0, n);
    }
  }
  return out;
}

}  // namespace platform
