#!/usr/bin/env bash
# Builds the libFuzzer targets with Debian's clang (the fuzz preset: AddressSanitizer and
# UndefinedBehaviorSanitizer, float-to-int casts included) and runs each from its seed
# corpus in tests/fuzz/corpus/ for a bounded time, printing executions and coverage. The
# targets run side by side (one process each; the machine's cores share them), and the files
# an input becomes live in memory (/dev/shm) where there is one, so the store opener's syncs
# cost nothing. A crash, a leak, a sanitizer report or an input slower than the timeout fails
# the run; the input is kept under build/fuzz/artifacts/ and its path printed.
#   tools/fuzz.sh [SECONDS_EACH] [TARGET...]   (default 60 s; scene_loader runner_commands store_open)
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${1:-60}
shift || true
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=(scene_loader runner_commands store_open)

cmake --preset fuzz >/dev/null
cmake --build --preset fuzz
mkdir -p build/fuzz/artifacts

# Each input builds a scene from YAML: a great many small allocations. Their stacks are
# recorded 4 frames deep rather than 30 and freed memory is held back 16 MiB rather than
# 256 before reuse, which nearly doubles the scene loader's inputs a second and cuts each
# process's memory to a fifth. A report still shows the whole stack of the faulty access,
# and where its memory was allocated and freed 4 frames deep.
export ASAN_OPTIONS="halt_on_error=1:detect_leaks=1:malloc_context_size=4:quarantine_size_mb=16"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
if [ -d /dev/shm ] && [ -w /dev/shm ]; then
  scratch=$(mktemp -d /dev/shm/tobira-fuzz.XXXXXX)
  trap 'rm -rf "$scratch"' EXIT
  export TMPDIR="$scratch"
fi
pids=()
for t in "${targets[@]}"; do
  work="build/fuzz/corpus/$t"  # what the run finds; the committed seeds stay as they are
  mkdir -p "$work"
  build/fuzz/tests/fuzz/fuzz_"$t" -max_total_time="$seconds" -timeout=30 -rss_limit_mb=2048 \
    -print_final_stats=1 -artifact_prefix="build/fuzz/artifacts/$t-" "$work" "tests/fuzz/corpus/$t" \
    >"build/fuzz/$t.log" 2>&1 &
  pids+=($!)
done
status=0
for i in "${!targets[@]}"; do
  t=${targets[$i]}
  log="build/fuzz/$t.log"
  if wait "${pids[$i]}"; then
    done_line=$(grep -E '^#[0-9]+[[:space:]]+DONE' "$log" | tail -1 || true)
    execs=$(grep -E '^stat::number_of_executed_units' "$log" | awk '{print $2}')
    echo "fuzz $t: ${execs:-?} executions in ${seconds} s ($((${execs:-0} / seconds)) a second); ${done_line:-no final line}"
  else
    status=1
    echo "fuzz $t: FAILED; the end of its log ($log):" >&2
    tail -60 "$log" >&2
  fi
done
exit "$status"
