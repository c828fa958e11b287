// How many processors this process may run on: the set it is pinned to (taskset, a
// container's CPU set, a phone's big cores) rather than every one the machine has, so work
// split over threads never asks for more than it can get.
#pragma once

namespace host {

[[nodiscard]] unsigned UsableCpus();

}  // namespace host
