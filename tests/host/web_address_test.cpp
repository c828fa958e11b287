// Which addresses the game hands to the browser: web addresses only, read as code points, so
// that no control, separator or invisible character slips through in any encoding of it.
#include <gtest/gtest.h>

#include "host/system.h"

namespace tobira::testing {
namespace {

// Apart from the scheme and host rows, each refused row is a good address with one thing added, so
// a failure points at that thing. The raw bytes are not valid UTF-8: \x85 alone is a continuation
// byte with no lead byte, although U+0085 itself is encoded as C2 85, and \xc0\xaf spells the
// slash (2F) in two bytes.
TEST(WebAddress, OnlyPlainWebAddressesReachTheBrowser) {
  struct Case {
    const char* what;
    std::string url;
    bool opened;
  } cases[] = {
      {"https", "https://example.com/path?q=1", true},
      {"http in capitals", "HTTP://EXAMPLE.COM/", true},
      {"letters beyond ASCII", "https://例え.jp/パス", true},
      {"another scheme", "ftp://example.com/", false},
      {"no host", "https://", false},
      {"a space", "https://example.com/a b", false},
      {"a line feed", "https://example.com/\nx", false},
      {"DEL", "https://example.com/\x7f", false},
      {"next line, U+0085", "https://example.com/\u0085x", false},
      {"no-break space, U+00A0", "https://example.com/\u00a0", false},
      {"line separator, U+2028", "https://example.com/\u2028x", false},
      {"paragraph separator, U+2029", "https://example.com/\u2029x", false},
      {"ideographic space, U+3000", "https://example.com/\u3000", false},
      {"zero-width space, U+200B", "https://exa\u200bmple.com/", false},
      {"right-to-left override, U+202E", "https://example.com/\u202egpj.exe", false},
      {"byte order mark, U+FEFF", "https://example.com/\ufeff", false},
      {"a tag character, U+E0041", "https://example.com/\U000e0041", false},
      {"a stray continuation byte", "https://example.com/\x85", false},
      {"a sequence cut short", "https://example.com/\xe2\x80", false},
      {"an overlong slash", "https://example.com/\xc0\xaf", false},
      {"a surrogate", "https://example.com/\xed\xa0\x80", false},
  };
  // EXPECT, not ASSERT, so one wrong row does not hide the rows after it.
  for (const auto& c : cases) EXPECT_EQ(host::IsWebAddress(c.url), c.opened) << c.what;
}

}  // namespace
}  // namespace tobira::testing
