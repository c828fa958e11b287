/*
 * Builds the table of countries from the iso-codes JSON, pairs every code with a flag picture and
 * answers lookups by code or by position. Load checks every entry of the list before it builds the
 * table, so a caller gets either a complete table or an error text. The entries pass through a map
 * keyed by code, and Find's binary search depends on that sorted order. Shared and SharedError
 * read one table and its error text, kept for the life of the process.
 */
#include "consent/country_table.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <map>

#include <nlohmann/json.hpp>

#include "host/data_file.h"
#include "host/message_catalog.h"

namespace tobira {

namespace {

// The country list is some hundred kilobytes.
constexpr std::size_t kMaxIsoFileBytes = std::size_t{16} << 20;

// Display names that differ from the table's short name.
struct NameOverride {
  const char* code;
  const char* display_name;
};
constexpr NameOverride kNameOverrides[] = {
    {.code = "GB", .display_name = " United Kingdom of Great Britain"},
};

// The length test comes first so that both index reads are in range. The casts keep isupper
// defined for bytes above 127, which UTF-8 text can hold.
bool IsCode(const std::string& s) {
  return s.size() == 2 && std::isupper(static_cast<unsigned char>(s[0])) &&
         std::isupper(static_cast<unsigned char>(s[1]));
}

std::string LowerCode(const std::string& code) {
  std::string out = code;
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

std::string MissingFile(const std::string& file, const char* package) {
  return file + ": missing or unreadable; it comes with the Debian package " + package + " (apt-get install " +
         package + ")";
}

}  // namespace

std::optional<CountryTable> CountryTable::Load(const std::string& iso_file, const std::string& flags_dir,
                                               std::string* error) {
  std::string unread;
  const auto in = host::ReadDataFile(iso_file, kMaxIsoFileBytes, &unread);
  if (!in) {
    *error = MissingFile(iso_file, kIsoCodesPackage);
    return std::nullopt;
  }
  std::error_code ec;
  // The overload that takes ec returns false on a failure instead of throwing, so an absent folder
  // ends in the error below.
  if (!std::filesystem::is_directory(flags_dir, ec)) {
    *error = MissingFile(flags_dir, kFlagsPackage);
    return std::nullopt;
  }
  const auto corrupt = [&](const std::string& why) {
    *error = iso_file + ": not an ISO 3166-1 country list (" + why + "); the file was left as it is; reinstall " +
             kIsoCodesPackage;
    return std::nullopt;
  };
  // With exceptions off, bad input gives a discarded value, which has to be tested before anything
  // else is read from it.
  nlohmann::json doc = nlohmann::json::parse(*in, nullptr, /*allow_exceptions=*/false);
  if (doc.is_discarded()) return corrupt("not valid JSON");
  if (!doc.is_object() || !doc.contains("3166-1") || !doc["3166-1"].is_array()) return corrupt("no \"3166-1\" list");
  std::map<std::string, std::string> names;  // sorted by code: the table order
  std::map<std::string, std::string> iso_names;
  for (const auto& entry : doc["3166-1"]) {
    // On a const JSON object, operator[] with an absent key is undefined, so the contains tests
    // must stay ahead of the type tests.
    if (!entry.is_object() || !entry.contains("alpha_2") || !entry.contains("name") || !entry["alpha_2"].is_string() ||
        !entry["name"].is_string())
      return corrupt("an entry without alpha_2 and name");
    const std::string code = entry["alpha_2"].get<std::string>();
    if (!IsCode(code)) return corrupt("alpha_2 \"" + code + "\" is not two capital letters");
    // emplace leaves an existing entry alone and reports false, which is how a repeated code is
    // noticed. The leading space added here is part of the display name that the consent list
    // compares exactly.
    if (!names.emplace(code, " " + entry["name"].get<std::string>()).second)
      return corrupt("code " + code + " appears twice");
    // Kept without the space and untouched by the overrides, because LocalNames looks translations
    // up by this name.
    iso_names[code] = entry["name"].get<std::string>();
  }
  if (names.empty()) return corrupt("no countries");
  // An override replaces the display name only, and one whose code is not in the file is skipped.
  for (const auto& o : kNameOverrides)
    if (auto it = names.find(o.code); it != names.end()) it->second = o.display_name;

  CountryTable table;
  for (auto& [code, name] : names) {
    // Flag files are named by the lower-case code, so "AD" looks for "ad.svg" in flags_dir.
    const std::string flag = flags_dir + "/" + LowerCode(code) + ".svg";
    table.countries_.push_back({code, std::move(name),
                                std::filesystem::is_regular_file(flag, ec) ? flag : "standin:" + code,
                                iso_names[code]});
  }
  return table;
}

namespace {
struct SharedTable {
  CountryTable table;
  std::string error;
};
const SharedTable& SharedState() {
  // A function-local static is initialised once, by whichever of Shared or SharedError is called
  // first. A failed load leaves the table empty and is not tried again.
  static const SharedTable shared = [] {
    SharedTable s;
    if (auto t = CountryTable::Load(kIsoCodesFile, kFlagsDir, &s.error)) s.table = std::move(*t);
    return s;
  }();
  return shared;
}
}  // namespace

const CountryTable& CountryTable::Shared() { return SharedState().table; }
const std::string& CountryTable::SharedError() { return SharedState().error; }

std::vector<std::string> CountryTable::Codes() const {
  std::vector<std::string> out;
  out.reserve(countries_.size());
  for (const auto& c : countries_) out.push_back(c.code);
  return out;
}

const Country* CountryTable::Find(std::string_view code) const {
  // lower_bound finds the first code not less than the key, so the equality test is still needed:
  // in a table that begins with "AD", a search for "AB" lands on "AD" and must give null. The
  // pointer returned points into countries_.
  auto it = std::lower_bound(countries_.begin(), countries_.end(), code,
                             [](const Country& c, std::string_view k) { return c.code < k; });
  return it != countries_.end() && it->code == code ? &*it : nullptr;
}

std::string CountryTable::DisplayName(std::string_view code) const {
  const Country* c = Find(code);
  return c ? c->display_name : std::string();
}

std::string CountryTable::FlagPicture(std::string_view code) const {
  const Country* c = Find(code);
  return c ? c->flag_picture : std::string();
}

LocalCountryNames CountryTable::LocalNames(host::Language language, const std::string& catalog_dir) const {
  // iso-codes' folder for each language the game translates into.
  const char* folder = language == host::Language::Japanese             ? "ja"
                       : language == host::Language::Korean             ? "ko"
                       : language == host::Language::ChineseTraditional ? "zh_TW"
                                                                        : nullptr;
  LocalCountryNames out;
  // Names and error both stay empty here, which tells an untranslated language apart from a
  // catalog that failed to load.
  if (!folder) return out;
  const std::string path = catalog_dir + "/" + folder + "/LC_MESSAGES/iso_3166-1.mo";
  std::string error;
  const auto catalog = host::MessageCatalog::Load(path, &error);
  if (!catalog) {
    out.error = error + "; the country names stay in English (the catalog comes with the Debian package " +
                kIsoCodesPackage + ")";
    return out;
  }
  out.names.reserve(countries_.size());
  for (const auto& c : countries_) {
    const std::string local = catalog->Translate(c.iso_name);
    // A missing translation still takes its place in the list, so that names[i] belongs to
    // countries_[i]. It gets no leading space, so a caller can test it with empty().
    out.names.push_back(local.empty() ? std::string() : " " + local);
  }
  return out;
}

std::string CountryTable::FlagPicture(std::size_t index) const {
  return index < countries_.size() ? countries_[index].flag_picture : std::string();
}

}  // namespace tobira
