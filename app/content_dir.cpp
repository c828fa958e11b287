/*
 * Tries the places content may lie in, in order. A folder beside the program counts only if it
 * holds scenes, while the option and the variable are returned unchecked.
 */
#include "app/content_dir.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace tobira {

namespace fs = std::filesystem;

std::string ProgramDir() {
  std::error_code ec;
  const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  return ec ? std::string() : exe.parent_path().string();
}

std::string ContentDir(const Options& options) {
  if (options.content_dir) return *options.content_dir;
  // A variable set to nothing counts as unset.
  if (const char* env = std::getenv("TOBIRA_CONTENT"); env && *env) return env;
  if (const std::string program = ProgramDir(); !program.empty()) {
    for (const char* beside : {"../share/games/tobira", "content"}) {
      // For /usr/bin the first becomes /usr/share/games/tobira.
      const fs::path dir = (fs::path(program) / beside).lexically_normal();
      std::error_code ec;
      if (fs::is_directory(dir / "scenes", ec)) return dir.string();
    }
  }
  return TOBIRA_CONTENT_DIR;
}

}  // namespace tobira
