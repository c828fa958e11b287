// The country table: the ISO 3166-1 two-letter codes in alphabetical order of code, an English
// display name (one leading space) and a flag picture for each, and the names in the
// player's language from iso-codes' translations. Read once at start from Debian's
// iso-codes and iso-flags-svg (every code has a 4:3 flag there, drawn from the build's
// rasters); the consent scene lists it in its dropdown.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "host/system.h"

namespace tobira {

inline constexpr const char* kIsoCodesFile = "/usr/share/iso-codes/json/iso_3166-1.json";
inline constexpr const char* kIsoCodesPackage = "iso-codes";
inline constexpr const char* kFlagsDir = "/usr/share/iso-flags-svg/country-4x3";
inline constexpr const char* kFlagsPackage = "iso-flags-svg";
inline constexpr const char* kLocaleDir = "/usr/share/locale";

struct Country {
  std::string code;          // "AD"
  std::string display_name;  // " Andorra"
  std::string flag_picture;  // an absolute SVG path, or "standin:AQ" where no flag file exists
  std::string iso_name;      // iso-codes' own English name, which its translations are keyed by
};

// Country names in the player's language, one per country in table order, each with the
// table's leading space; empty where the catalog has no translation. `error` says why there
// are none at all for a language the game translates into.
struct LocalCountryNames {
  std::vector<std::string> names;
  std::string error;
};

class CountryTable {
 public:
  // Reads the iso-codes JSON and looks up each code's flag file in `flags_dir`. A missing or
  // unreadable file, or one that is not a country list, is an error naming the file and the
  // package that provides it.
  static std::optional<CountryTable> Load(const std::string& iso_file, const std::string& flags_dir,
                                          std::string* error);
  // The table of the system's files, read on first use; empty when that failed (see error).
  static const CountryTable& Shared();
  [[nodiscard]] static const std::string& SharedError();

  [[nodiscard]] std::size_t size() const { return countries_.size(); }
  [[nodiscard]] const std::vector<Country>& countries() const { return countries_; }
  [[nodiscard]] std::vector<std::string> Codes() const;
  // Empty for a code the table does not have.
  [[nodiscard]] std::string DisplayName(std::string_view code) const;
  [[nodiscard]] std::string FlagPicture(std::string_view code) const;
  // Code number i of the table order; an empty string outside 0..size()-1.
  [[nodiscard]] std::string FlagPicture(std::size_t index) const;
  [[nodiscard]] const Country* Find(std::string_view code) const;
  // From iso-codes' catalog for Japanese, Korean or Traditional Chinese; for any other
  // language no names (the English display names serve). `catalog_dir` stands for
  // /usr/share/locale in tests.
  [[nodiscard]] LocalCountryNames LocalNames(host::Language language,
                                             const std::string& catalog_dir = kLocaleDir) const;

 private:
  std::vector<Country> countries_;
};

}  // namespace tobira
