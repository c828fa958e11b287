#include "host/message_catalog.h"

#include <cstdint>
#include <vector>

#include "host/data_file.h"

namespace host {

namespace {
constexpr std::uint32_t kMagic = 0x950412de;
constexpr std::uint32_t kMagicSwapped = 0xde120495;
constexpr std::size_t kHeaderBytes = 28;
// iso-codes' largest catalog is some hundred kilobytes.
constexpr std::size_t kMaxCatalogBytes = std::size_t{16} << 20;

std::uint32_t Swap(std::uint32_t v) { return (v >> 24) | ((v >> 8) & 0xff00U) | ((v << 8) & 0xff0000U) | (v << 24); }
}  // namespace

std::optional<MessageCatalog> MessageCatalog::Load(const std::string& path, std::string* error) {
  const auto text = ReadDataFile(path, kMaxCatalogBytes, error);
  if (!text) return std::nullopt;
  const std::vector<unsigned char> bytes(text->begin(), text->end());
  const auto fail = [&](const std::string& why) {
    *error = path + ": not a message catalog (" + why + ")";
    return std::nullopt;
  };
  bool swapped = false;
  // The little-endian word at `at`, swapped when the file is big-endian; callers check bounds.
  const auto word = [&](std::size_t at) {
    std::uint32_t v = 0;
    for (int i = 3; i >= 0; --i) v = (v << 8) | bytes[at + static_cast<std::size_t>(i)];
    return swapped ? Swap(v) : v;
  };
  if (bytes.size() < kHeaderBytes) return fail("shorter than its header");
  const std::uint32_t magic = word(0);
  if (magic == kMagicSwapped)
    swapped = true;
  else if (magic != kMagic)
    return fail("no magic number at byte 0");
  if ((word(4) >> 16) != 0) return fail("revision " + std::to_string(word(4)) + " at byte 4 is not 0.x");
  const std::size_t count = word(8), originals = word(12), translations = word(16);
  const auto table_fits = [&](std::size_t at) { return at <= bytes.size() && count <= (bytes.size() - at) / 8; };
  if (!table_fits(originals) || !table_fits(translations)) return fail("its string tables lie beyond its end");
  // String i of a table: its length and offset, up to the first NUL (a plural's forms and a
  // context's separator come after it; the game looks up plain messages only).
  const auto string_at = [&](std::size_t table, std::size_t i, std::string& out) {
    const std::size_t length = word(table + 8 * i), offset = word(table + 8 * i + 4);
    if (offset > bytes.size() || length >= bytes.size() - offset) return false;  // the NUL must fit too
    out.assign(reinterpret_cast<const char*>(&bytes[offset]), length);
    if (const auto nul = out.find('\0'); nul != std::string::npos) out.resize(nul);
    return true;
  };
  MessageCatalog catalog;
  for (std::size_t i = 0; i < count; ++i) {
    std::string original, translation;
    if (!string_at(originals, i, original) || !string_at(translations, i, translation))
      return fail("string " + std::to_string(i) + " lies beyond its end");
    if (original.empty()) {  // the header: its charset is what the texts are in
      if (translation.find("charset=UTF-8") == std::string::npos) return fail("its header names no charset=UTF-8");
      continue;
    }
    catalog.messages_.emplace(std::move(original), std::move(translation));
  }
  return catalog;
}

std::string MessageCatalog::Translate(std::string_view message) const {
  auto it = messages_.find(message);
  return it == messages_.end() ? std::string() : it->second;
}

}  // namespace host
