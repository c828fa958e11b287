// tobira_prerender PICTURES RASTERS [--jobs N]
// Makes the lossless WebP rasters of the large SVG pictures under PICTURES into RASTERS
// (see prerender.h). Exits 1 when any picture could not be made, naming each.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "host/cpus.h"
#include "tools/prerender/prerender.h"

int main(int argc, char** argv) {
  if (argc != 3 && !(argc == 5 && std::string(argv[3]) == "--jobs")) {
    std::fprintf(stderr, "usage: %s PICTURES RASTERS [--jobs N]\n", argv[0]);
    return 2;
  }
  // One picture a processor this build may use (a CI machine's two, or what taskset leaves),
  // not one for every processor the machine has.
  unsigned jobs = host::UsableCpus();
  if (argc == 5) jobs = static_cast<unsigned>(std::max(1, std::atoi(argv[4])));
  const tools::PrerenderReport r = tools::Prerender(argv[1], argv[2], tools::kMinPrerenderPixels, jobs);
  for (const auto& e : r.errors) std::fprintf(stderr, "tobira_prerender: %s\n", e.c_str());
  std::printf("rasters: %d made, %d already current, %d small pictures left to the game, %d removed\n", r.made,
              r.current, r.small, r.removed);
  return r.errors.empty() ? 0 : 1;
}
