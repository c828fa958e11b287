// What the fuzz targets share: a scratch folder for the files an input becomes, and the
// split of one input into several files.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace tobira::fuzz {

// A folder made once per process (and emptied on request) under the system's temp folder.
class Scratch {
 public:
  explicit Scratch(const std::string& name);
  [[nodiscard]] const std::string& path() const { return path_; }
  // Removes everything in it and makes `subfolder` again when given.
  void Empty(const std::string& subfolder = "") const;
  void Write(const std::string& relative, const std::string& bytes) const;

 private:
  std::string path_;
};

// An input of several files: the first file's text, then for each "#=file NAME" line the
// text after it up to the next such line (a YAML comment, so one plain file is an input too).
std::vector<std::pair<std::string, std::string>> SplitFiles(const std::uint8_t* data, std::size_t size,
                                                            const std::string& first_name);

}  // namespace tobira::fuzz
