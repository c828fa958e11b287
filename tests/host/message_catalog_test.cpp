// Message catalogs read from their files: iso-codes' own for the three translated languages,
// small ones written here in either byte order, and broken ones, each refused with the file
// and what is wrong in it.
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "consent/country_table.h"
#include "host/message_catalog.h"
#include "tests/support/temp_dir.h"

namespace tobira::testing {
namespace {

// A .mo file of `pairs` (the header first), in little- or big-endian words.
std::string Catalog(const std::vector<std::pair<std::string, std::string>>& pairs, bool big_endian) {
  // The layout, with two pairs as the example: a header of seven words takes 28 bytes, the
  // originals' table starts at 28, the translations' table at 28 + 16 = 44 and the strings at 44 +
  // 16 = 60. Each table entry is a length and an offset, 8 bytes together.
  std::string out;
  auto word = [&](std::uint32_t v) {
    for (int i = 0; i < 4; ++i)
      out += static_cast<char>(big_endian ? (v >> (24 - 8 * i)) & 0xff : (v >> (8 * i)) & 0xff);
  };
  const auto n = static_cast<std::uint32_t>(pairs.size());
  const std::uint32_t originals = 28, translations = originals + 8 * n;
  std::uint32_t strings = translations + 8 * n;
  std::string blob;
  std::vector<std::uint32_t> table;
  for (int side = 0; side < 2; ++side)
    for (const auto& p : pairs) {
      const std::string& s = side == 0 ? p.first : p.second;
      table.push_back(static_cast<std::uint32_t>(s.size()));
      // Offsets count from the start of the file, so the place where the string bytes begin is
      // added. The length written before it leaves out the closing zero byte that follows each
      // string.
      table.push_back(strings + static_cast<std::uint32_t>(blob.size()));
      blob += s;
      blob += '\0';
    }
  for (std::uint32_t v : {0x950412deU, 0U, n, originals, translations, 0U, 0U}) word(v);
  for (std::uint32_t v : table) word(v);
  return out + blob;
}

// The translation of the empty string carries the catalog's metadata, here the charset. It comes
// first because the format sorts its originals, and Catalog writes the pairs in the order given.
const std::pair<std::string, std::string> kHeader = {"", "Content-Type: text/plain; charset=UTF-8\n"};

TEST(MessageCatalog, ReadsCatalogsOfEitherByteOrderAndIsoCodesOwn) {
  TempDir dir;
  for (bool big : {false, true}) {
    const std::string path = dir / (big ? "big.mo" : "little.mo");
    std::ofstream(path, std::ios::binary) << Catalog({kHeader, {"Andorra", "アンドラ"}, {"Iceland", "冰島"}}, big);
    std::string error;
    const auto c = host::MessageCatalog::Load(path, &error);
    ASSERT_TRUE(c.has_value()) << error;
    EXPECT_EQ(c->Translate("Andorra"), "アンドラ");
    EXPECT_EQ(c->Translate("Iceland"), "冰島");
    EXPECT_EQ(c->Translate("Norway"), "");
    // Three pairs went in; the header is not counted.
    EXPECT_EQ(c->size(), 2U);
  }
  const struct {
    host::Language language;
    const char* code;
    const char* name;
  } real[] = {{host::Language::Japanese, "AD", " アンドラ"},
              {host::Language::Korean, "AD", " 안도라"},
              {host::Language::ChineseTraditional, "AD", " 安道爾"}};
  const CountryTable& table = CountryTable::Shared();
  for (const auto& r : real) {
    const LocalCountryNames names = table.LocalNames(r.language);
    ASSERT_TRUE(names.error.empty()) << names.error;
    // There is one name for each country, in the table's order, so index 0 below is Andorra in
    // each language.
    ASSERT_EQ(names.names.size(), table.size());
    EXPECT_EQ(names.names[0], r.name);
  }
  EXPECT_TRUE(table.LocalNames(host::Language::English).names.empty());
}

TEST(MessageCatalog, ABrokenCatalogIsRefusedNamingTheFileAndTheFault) {
  TempDir dir;
  const std::string good = Catalog({kHeader, {"Andorra", "アンドラ"}}, false);
  std::string bad_magic = good;
  bad_magic[0] = 'X';
  std::string far_table = good;
  // The words are little-endian, so byte 12 is the low byte of the table's offset: it goes from 28
  // to 127, and the file has 123 bytes.
  far_table[12] = '\x7f';  // the originals' table far past the end
  std::string far_string = good;
  // 28 skips the header, 8 the first entry and 4 the second entry's length. The offset goes from
  // 61 to 127.
  far_string[28 + 8 + 4] = '\x7f';  // the second original's offset far past the end
  std::string latin1 = Catalog({{"", "Content-Type: text/plain; charset=ISO-8859-1\n"}, {"A", "B"}}, false);
  // In the row "cut", three bytes less takes away the closing zero and the last two bytes of the
  // final translation, so that string ends past the file.
  const struct {
    const char* what;
    std::string bytes;
    const char* fault;
  } cases[] = {
      {"short", good.substr(0, 20), "shorter than its header"},
      {"magic", bad_magic, "no magic number"},
      {"table", far_table, "string tables lie beyond its end"},
      {"string", far_string, "string 1 lies beyond its end"},
      {"cut", good.substr(0, good.size() - 3), "lies beyond its end"},
      {"charset", latin1, "charset=UTF-8"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string path = dir / (std::string(c.what) + ".mo");
    std::ofstream(path, std::ios::binary) << c.bytes;
    std::string error;
    EXPECT_FALSE(host::MessageCatalog::Load(path, &error).has_value());
    // Path and fault are looked for separately, which leaves the wording between them free.
    EXPECT_NE(error.find(path), std::string::npos) << error;
    EXPECT_NE(error.find(c.fault), std::string::npos) << error;
  }
  std::string error;
  EXPECT_FALSE(host::MessageCatalog::Load(dir / "none.mo", &error).has_value());
  EXPECT_NE(error.find("missing"), std::string::npos);
  // A table whose catalog is missing says so and keeps the English names.
  const auto names = CountryTable::Shared().LocalNames(host::Language::Japanese, dir.path());
  EXPECT_TRUE(names.names.empty());
  EXPECT_NE(names.error.find("iso-codes"), std::string::npos) << names.error;
}

}  // namespace
}  // namespace tobira::testing
