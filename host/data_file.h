// Reading the game's data files (scenes, settings, sounds, pictures, fonts, system tables) and
// parsing its YAML. Only regular files are read: a FIFO or a device would block the game,
// a folder holds nothing to read. A YAML file is one document whose maps give each key
// once; an alias may not sit inside the node it names, and nesting stays shallow, so
// nothing that reads the tree can loop or run out of stack.
#pragma once

#include <yaml-cpp/yaml.h>

#include <cstddef>
#include <optional>
#include <string>

namespace host {

// The bytes of `path`, or nothing with `error` saying why ("...: is a folder, not a file").
// A file longer than `max_bytes` is refused unread.
std::optional<std::string> ReadDataFile(const std::string& path, std::size_t max_bytes, std::string* error);

// Whether `path` is a regular file this program can read, checked without blocking; when
// not, `error` says why as ReadDataFile would. For files a library opens by path itself.
bool IsReadableDataFile(const std::string& path, std::string* error);

// How deep YAML collections may nest in a data file.
inline constexpr int kMaxYamlDepth = 64;

struct YamlFault {
  int line;  // 1-based
  std::string message;
};

// Parses `text` as one YAML document; a fault gives the line and what is wrong, including
// yaml-cpp's own syntax errors.
std::optional<YAML::Node> ParseYaml(const std::string& text, YamlFault* fault);

// ReadDataFile then ParseYaml; `error` is "path: why" or "path:line: why".
std::optional<YAML::Node> LoadYamlFile(const std::string& path, std::size_t max_bytes, std::string* error);

// Settings and manifests are small: a megabyte is far more than any of them needs.
inline constexpr std::size_t kMaxSettingsFileBytes = std::size_t{1} << 20;

}  // namespace host
