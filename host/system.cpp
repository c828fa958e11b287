#include "host/system.h"

#include <cctype>
#include <optional>
#include <utility>

#include "host/log.h"

namespace host {

namespace {

// The next code point of UTF-8 `s` at `i`, moving `i` past it; nothing for bytes that are
// not well-formed UTF-8 (a stray continuation, a cut sequence, an overlong form, a surrogate).
std::optional<char32_t> NextCodePoint(const std::string& s, std::size_t& i) {
  const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
  const unsigned char lead = byte(i);
  std::size_t extra = 0;
  char32_t cp = 0, least = 0;
  if (lead < 0x80) {
    ++i;
    return lead;
  }
  if ((lead & 0xE0) == 0xC0) {
    extra = 1, cp = lead & 0x1F, least = 0x80;
  } else if ((lead & 0xF0) == 0xE0) {
    extra = 2, cp = lead & 0x0F, least = 0x800;
  } else if ((lead & 0xF8) == 0xF0) {
    extra = 3, cp = lead & 0x07, least = 0x10000;
  } else {
    return std::nullopt;
  }
  if (i + extra >= s.size()) return std::nullopt;  // cut short
  for (std::size_t k = 1; k <= extra; ++k) {
    if ((byte(i + k) & 0xC0) != 0x80) return std::nullopt;
    cp = (cp << 6) | (byte(i + k) & 0x3F);
  }
  if (cp < least || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return std::nullopt;
  i += extra + 1;
  return cp;
}

// Code points that never belong in an address handed to the browser: controls (C0, DEL,
// C1), every space and line or paragraph separator, and the invisible format characters
// (zero-width, direction overrides, tags) that make an address read as another.
constexpr std::pair<char32_t, char32_t> kRefused[] = {
    {0x0000, 0x0020},   {0x007F, 0x00A0},   {0x00AD, 0x00AD},   {0x0600, 0x0605},   {0x061C, 0x061C},
    {0x06DD, 0x06DD},   {0x070F, 0x070F},   {0x08E2, 0x08E2},   {0x1680, 0x1680},   {0x180E, 0x180E},
    {0x2000, 0x200F},   {0x2028, 0x202F},   {0x205F, 0x206F},   {0x3000, 0x3000},   {0xFEFF, 0xFEFF},
    {0xFFF9, 0xFFFB},   {0x110BD, 0x110BD}, {0x110CD, 0x110CD}, {0x13430, 0x1343F}, {0x1BCA0, 0x1BCA3},
    {0x1D173, 0x1D17A}, {0xE0001, 0xE0001}, {0xE0020, 0xE007F},
};

bool Refused(char32_t cp) {
  for (const auto& [from, to] : kRefused)
    if (cp >= from && cp <= to) return true;
  return false;
}

}  // namespace

bool IsWebAddress(const std::string& url) {
  std::string lower;
  for (char c : url.substr(0, 8)) lower.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
  std::size_t rest = 0;
  if (lower.rfind("https://", 0) == 0)
    rest = 8;
  else if (lower.rfind("http://", 0) == 0)
    rest = 7;
  else
    return false;
  if (url.size() <= rest) return false;
  for (std::size_t i = 0; i < url.size();) {
    const auto cp = NextCodePoint(url, i);
    if (!cp || Refused(*cp)) return false;
  }
  return true;
}

void SystemServices::OpenUrl(const std::string& url) {
  opened_.push_back(url);
  if (!IsWebAddress(url)) {
    if (log_) log_->Error("refused to open \"" + url + "\": only http and https addresses are opened");
    return;
  }
  LaunchBrowser(url);
}

}  // namespace host
