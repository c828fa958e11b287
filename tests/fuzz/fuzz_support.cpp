/*
 * Gives fuzzing code a temporary folder and cuts one input into named files that can be written
 * there. Write creates no folders, so a subfolder has to be made by Empty first.
 */
#include "tests/fuzz/fuzz_support.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace tobira::fuzz {

Scratch::Scratch(const std::string& name) {
  std::string pattern = (std::filesystem::temp_directory_path() / ("tobira-fuzz-" + name + "-XXXXXX")).string();
  // mkdtemp fills in the X's inside the string itself and returns null on failure, which leaves
  // path_ empty.
  if (char* made = mkdtemp(pattern.data())) path_ = made;
  if (path_.empty()) std::abort();  // nothing to fuzz without a folder
}

void Scratch::Empty(const std::string& subfolder) const {
  std::error_code ec;
  for (const auto& e : std::filesystem::directory_iterator(path_, ec)) std::filesystem::remove_all(e.path(), ec);
  if (!subfolder.empty()) std::filesystem::create_directories(path_ + "/" + subfolder, ec);
}

void Scratch::Write(const std::string& relative, const std::string& bytes) const {
  std::ofstream(path_ + "/" + relative, std::ios::binary) << bytes;
}

// With "a\n#=file b\nc" the result is first_name holding "a\n" and b holding "c". Marker lines
// belong to no file, and the first entry is there even for an empty input.
std::vector<std::pair<std::string, std::string>> SplitFiles(const std::uint8_t* data, std::size_t size,
                                                            const std::string& first_name) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  const std::string marker = "#=file ";
  std::vector<std::pair<std::string, std::string>> files{{first_name, {}}};
  std::size_t at = 0;
  while (at <= text.size()) {
    std::size_t end = text.find('\n', at);
    if (end == std::string::npos) end = text.size();
    const std::string line = text.substr(at, end - at);
    if (line.compare(0, marker.size(), marker) == 0) {
      std::string name = line.substr(marker.size());
      // Names stay inside the folder: plain file names only.
      if (name.empty() || name.find('/') != std::string::npos || name == "." || name == "..") name = "x.yaml";
      files.emplace_back(name, std::string());
    } else {
      files.back().second += line;
      // Only a newline that was in the input is put back, so a last line without one stays that
      // way.
      if (end < text.size()) files.back().second += '\n';
    }
    at = end + 1;
  }
  return files;
}

}  // namespace tobira::fuzz
