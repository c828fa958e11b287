/*
 * Counts the processors in the affinity mask on Linux, and falls back to the hardware count
 * elsewhere or when that query fails.
 */
#include "host/cpus.h"

#include <algorithm>
#include <thread>

#ifdef __linux__
#include <sched.h>
#endif

namespace host {

unsigned UsableCpus() {
#ifdef __linux__
  cpu_set_t set;
  CPU_ZERO(&set);
  if (sched_getaffinity(0, sizeof set, &set) == 0) return std::max(1, CPU_COUNT(&set));
#endif
  // hardware_concurrency may return 0 when the count is unknown.
  return std::max(1U, std::thread::hardware_concurrency());
}

}  // namespace host
