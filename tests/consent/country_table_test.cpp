/*
 * Checks how the country table is built from an ISO 3166-1 JSON list and a folder of flag
 * pictures. The first test loads the real list and flags and looks countries up by code and by
 * position. The others write small or damaged lists into a temporary folder, then compare the
 * exact error text or the resulting table. A failed load gives back an empty result and puts its
 * reason in the error string.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "consent/country_table.h"

namespace tobira {
namespace {

TEST(CountryTable, ListsEveryCodeInOrderWithSpacedNamesAndFlags) {
  std::string error;
  const auto table = CountryTable::Load(kIsoCodesFile, kFlagsDir, &error);
  ASSERT_TRUE(table) << error;
  const auto codes = table->Codes();
  // The count is exact, so an ISO list with a country added or removed fails here; the
  // out-of-range lookup below uses the same number.
  ASSERT_EQ(codes.size(), 249U);
  EXPECT_TRUE(std::is_sorted(codes.begin(), codes.end()));
  EXPECT_EQ(codes.front(), "AD");
  EXPECT_EQ(codes.back(), "ZW");
  struct Case {
    const char* code;
    const char* name;
    std::string flag;
  } cases[] = {
      {"AD", " Andorra", std::string(kFlagsDir) + "/ad.svg"},
      {"GB", " United Kingdom of Great Britain", std::string(kFlagsDir) + "/gb.svg"},
      {"CZ", " Czechia", std::string(kFlagsDir) + "/cz.svg"},
      {"JP", " Japan", std::string(kFlagsDir) + "/jp.svg"},
      {"AQ", " Antarctica", std::string(kFlagsDir) + "/aq.svg"},
      {"SX", " Sint Maarten (Dutch part)", std::string(kFlagsDir) + "/sx.svg"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(table->DisplayName(c.code), c.name) << c.code;
    EXPECT_EQ(table->FlagPicture(c.code), c.flag) << c.code;
  }
  // A size_t argument looks up by position in code order, so 0 is AD. Valid positions run from 0
  // to 248; 249 is one past the end and gives an empty string, as an unknown code does.
  EXPECT_EQ(table->FlagPicture(std::size_t{0}), std::string(kFlagsDir) + "/ad.svg");
  EXPECT_EQ(table->DisplayName("XX"), "");
  EXPECT_EQ(table->FlagPicture(std::size_t{249}), "");

  std::vector<std::string> standins;
  for (const auto& c : table->countries()) {
    EXPECT_EQ(c.display_name.substr(0, 1), " ") << c.code;
    EXPECT_GT(c.display_name.size(), 1U) << c.code;
    if (c.flag_picture.rfind("standin:", 0) == 0)
      standins.push_back(c.code);
    else
      EXPECT_TRUE(std::filesystem::is_regular_file(c.flag_picture)) << c.flag_picture;
  }
  EXPECT_EQ(standins, std::vector<std::string>{}) << "every code has its flag";
}

class BrokenCountryData : public ::testing::Test {
 protected:
  // One folder per test: ctest runs the tests of this file side by side.
  std::string dir =
      ::testing::TempDir() + "/country_table_" + ::testing::UnitTest::GetInstance()->current_test_info()->name();
  // iso and flags are built from dir, so they must stay declared after it.
  std::string iso = dir + "/iso_3166-1.json";
  std::string flags = dir + "/flags";
  void SetUp() override {
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(flags);
  }
  void TearDown() override { std::filesystem::remove_all(dir); }
  // The temporary stream closes at the end of the statement, so the text is on disk before Load
  // reads it. Each call replaces the previous content.
  void Write(const std::string& text) { std::ofstream(iso) << text; }
  std::string ErrorOf(const std::string& iso_file, const std::string& flags_dir) {
    std::string error;
    EXPECT_FALSE(CountryTable::Load(iso_file, flags_dir, &error));
    return error;
  }
};

TEST_F(BrokenCountryData, AMissingFileNamesItAndItsPackage) {
  // A valid list leaves the absent flag folder as the only cause of the second error.
  Write(R"({"3166-1": [{"alpha_2": "AD", "name": "Andorra"}]})");
  EXPECT_EQ(
      ErrorOf(dir + "/none.json", flags),
      dir +
          "/none.json: missing or unreadable; it comes with the Debian package iso-codes (apt-get install iso-codes)");
  EXPECT_EQ(ErrorOf(iso, dir + "/no-flags"), dir +
                                                 "/no-flags: missing or unreadable; it comes with the Debian package "
                                                 "iso-flags-svg (apt-get install iso-flags-svg)");
}

TEST_F(BrokenCountryData, ACorruptListIsRefusedAndTheFileKept) {
  struct Case {
    const char* json;
    const char* why;
  } cases[] = {
      {R"({"3166-1": [)", "not valid JSON"},
      {R"({"3166-2": []})", "no \"3166-1\" list"},
      {R"({"3166-1": []})", "no countries"},
      {R"({"3166-1": [{"alpha_2": "AD"}]})", "an entry without alpha_2 and name"},
      {R"({"3166-1": [{"alpha_2": "ad", "name": "Andorra"}]})", "alpha_2 \"ad\" is not two capital letters"},
      {R"({"3166-1": [{"alpha_2": "AD", "name": "A"}, {"alpha_2": "AD", "name": "B"}]})", "code AD appears twice"},
  };
  for (const auto& c : cases) {
    Write(c.json);
    EXPECT_EQ(ErrorOf(iso, flags),
              iso + ": not an ISO 3166-1 country list (" + c.why + "); the file was left as it is; reinstall iso-codes")
        << c.json;
    EXPECT_TRUE(std::filesystem::exists(iso));
  }
}

TEST_F(BrokenCountryData, ASmallTableIsSortedByCodeWhateverTheFileOrder) {
  Write(R"({"3166-1": [{"alpha_2": "GB", "name": "United Kingdom"}, {"alpha_2": "AD", "name": "Andorra"}]})");
  // Only AD gets a file, so GB shows the fallback "standin:GB".
  std::ofstream(flags + "/ad.svg") << "png";
  std::string error;
  const auto table = CountryTable::Load(iso, flags, &error);
  ASSERT_TRUE(table) << error;
  EXPECT_EQ(table->Codes(), (std::vector<std::string>{"AD", "GB"}));
  EXPECT_EQ(table->FlagPicture("AD"), flags + "/ad.svg");
  EXPECT_EQ(table->FlagPicture("GB"), "standin:GB");
  // The list says "United Kingdom", but the table gives the longer name, which the consent check
  // matches in full.
  EXPECT_EQ(table->DisplayName("GB"), " United Kingdom of Great Britain");
}

}  // namespace
}  // namespace tobira
