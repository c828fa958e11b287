// The clue check over the searched states: a clue is lost in a state when the step it is
// for is still to be done there and no view holding the clue can be reached from it
// without doing that step first. The search gives the states, their moves backwards and
// the first move into each state; this part knows nothing of the room.
#pragma once

#include <cstdint>
#include <functional>
#include <span>

namespace tobira::tools {

struct ClueFinding {
  std::size_t lost = 0;          // states where it is lost
  std::uint32_t first = 0;       // the first such state, in the order found (the nearest)
  std::uint32_t lost_after = 0;  // on the way into it, the state after the move that lost it
  bool seen_before_step = true;  // the first state can reach the clue before the step
};

constexpr std::uint32_t kNoState = 0xFFFFFFFFU;

// `back_begin`/`back`: for state s, the states with a move into s are
// back[back_begin[s] .. back_begin[s+1]). `parent`: the state the first move into s came
// from (kNoState for the first state). `pending(s)`: the step is not done in s.
// `shows(s)`: the clue is on screen in s.
ClueFinding CheckClue(std::size_t states, std::span<const std::uint32_t> back_begin,
                      std::span<const std::uint32_t> back, std::span<const std::uint32_t> parent,
                      const std::function<bool(std::uint32_t)>& pending,
                      const std::function<bool(std::uint32_t)>& shows);

}  // namespace tobira::tools
