#include "tools/solver/clue_check.h"

#include <deque>
#include <vector>

namespace tobira::tools {

ClueFinding CheckClue(std::size_t states, std::span<const std::uint32_t> back_begin,
                      std::span<const std::uint32_t> back, std::span<const std::uint32_t> parent,
                      const std::function<bool(std::uint32_t)>& pending,
                      const std::function<bool(std::uint32_t)>& shows) {
  // Backwards from every pending state that shows the clue, through pending states only:
  // a way that does the step on the way to the clue does not count.
  std::vector<bool> reach(states, false);
  std::deque<std::uint32_t> queue;
  for (std::uint32_t s = 0; s < states; ++s)
    if (pending(s) && shows(s)) {
      reach[s] = true;
      queue.push_back(s);
    }
  while (!queue.empty()) {
    const std::uint32_t s = queue.front();
    queue.pop_front();
    for (std::uint32_t i = back_begin[s]; i < back_begin[s + 1]; ++i) {
      const std::uint32_t p = back[i];
      if (!reach[p] && pending(p)) {
        reach[p] = true;
        queue.push_back(p);
      }
    }
  }
  ClueFinding f;
  for (std::uint32_t s = 0; s < states; ++s) {
    if (!pending(s) || reach[s]) continue;
    if (f.lost++ == 0) f.first = s;
  }
  if (f.lost == 0) return f;
  // A new game that cannot reach the clue before the step never shows it in time;
  // otherwise the clue went out of reach with a move on the way into the first state that
  // lost it: the first state on that way that can no longer reach it.
  f.seen_before_step = states > 0 && reach[0];
  std::vector<std::uint32_t> way;
  for (std::uint32_t s = f.first; s != kNoState; s = parent[s]) way.push_back(s);
  f.lost_after = f.first;
  for (auto it = way.rbegin(); it != way.rend(); ++it)
    if (!reach[*it]) {
      f.lost_after = *it;
      break;
    }
  return f;
}

}  // namespace tobira::tools
