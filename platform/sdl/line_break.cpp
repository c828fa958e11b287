#include "platform/sdl/line_break.h"

#include <algorithm>
#include <string_view>

namespace platform {

namespace {

// Characters that may not begin a line (closing punctuation, small kana, prolonged sound
// mark) and that may not end one (opening brackets).
constexpr std::u32string_view kNoLineStart =
    U"、。，．・：；？！ー）」』】〕〉》’”ヽヾゝゞ々ぁぃぅぇぉっゃゅょゎァィゥェォッャュョヮヵヶ…‥～！？）］｝,.!?:;)]}"
    U"%";
constexpr std::u32string_view kNoLineEnd = U"（「『【〔〈《‘“［｛([{";

bool IsSpace(char32_t c) { return c == U' ' || c == U'\t' || c == U'\u3000'; }

// Han, kana and full-width forms break between any two characters; Hangul, like Latin,
// breaks at spaces.
bool BreaksAnywhere(char32_t c) {
  return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFF00 && c <= 0xFFEF) ||
         (c >= 0x20000 && c <= 0x3FFFF);
}

bool In(std::u32string_view set, char32_t c) { return set.find(c) != std::u32string_view::npos; }

std::string Encode(const std::u32string& s) {
  std::string out;
  for (char32_t c : s) AppendUtf8(out, c);
  return out;
}

std::u32string TrimRight(std::u32string s) {
  while (!s.empty() && IsSpace(s.back())) s.pop_back();
  return s;
}

// Pieces that stay together on one line: a word with its trailing spaces, or one CJK
// character, with the punctuation that may not be separated from it.
std::vector<std::u32string> Units(const std::u32string& para) {
  std::vector<std::u32string> units;
  std::u32string cur;
  auto flush = [&] {
    if (!cur.empty()) units.push_back(std::move(cur));
    cur.clear();
  };
  for (std::size_t i = 0; i < para.size(); ++i) {
    const char32_t c = para[i];
    if (IsSpace(c)) {
      cur.push_back(c);
      if (i + 1 < para.size() && !IsSpace(para[i + 1])) flush();
      continue;
    }
    if (BreaksAnywhere(c) || (!cur.empty() && BreaksAnywhere(cur.back()))) flush();
    cur.push_back(c);
  }
  flush();
  // Glue: a unit that may not start a line joins the one before; one that may not end a
  // line joins the one after.
  std::vector<std::u32string> glued;
  for (auto& u : units) {
    if (!glued.empty() && (In(kNoLineStart, u.front()) || In(kNoLineEnd, glued.back().back())))
      glued.back() += u;
    else
      glued.push_back(std::move(u));
  }
  return glued;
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
