// A GNU gettext message catalog (.mo) read straight from its file: the translations of one
// domain for one language, looked up by their English message. The game reads iso-codes'
// catalogs this way because gettext itself answers only in a locale the system has
// generated, and a phone or a fresh Debian install may have none but C.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace host {

class MessageCatalog {
 public:
  // Reads a .mo file of either byte order. A missing file, one that is cut short, points
  // outside itself, or is not UTF-8 is an error naming the file and what is wrong there.
  static std::optional<MessageCatalog> Load(const std::string& path, std::string* error);

  // The translation of `message`, or an empty string when the catalog has none.
  [[nodiscard]] std::string Translate(std::string_view message) const;
  [[nodiscard]] std::size_t size() const { return messages_.size(); }

 private:
  std::map<std::string, std::string, std::less<>> messages_;
};

}  // namespace host
