#!/usr/bin/env bash
# Measures the window build: time from exec to the first drawn frame (splash and title),
# idle CPU on a still screen, and the window benchmarks (room frame, a stage never drawn
# before, peak memory after all 125 stages, the game's taps, the first visit to every view).
# Runs itself under Xvfb when there is no display, on a screen of SCREEN (1280x2000: a
# window of 1035 x 1840; 1280x1024: 529 x 942, a phone's size).
# usage: [SCREEN=WxH] tools/measure_window.sh [BUILD_DIR]   (a Release build: cmake -DCMAKE_BUILD_TYPE=Release)
set -euo pipefail
build=${1:-build/window-release}
if [ -z "${DISPLAY:-}" ]; then
  exec xvfb-run -a -s "-screen 0 ${SCREEN:-1280x2000}x24" "$0" "$@"
fi
tobira=$build/tobira
bench=$build/tobira_window_bench
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export SDL_AUDIODRIVER=dummy

# A data folder where the consent step is done, so the splash leads to the title.
seed_consent() {
  rm -rf "$work/data" && mkdir -p "$work/data"
  printf 'wait 3\ntap SelectButton\nwait 3\n' | "$tobira" --headless --data-dir "$work/data" > /dev/null
}

# Milliseconds from exec to the first frame with something on it, median of five runs.
# The data folder is reset before each run unless KEEP_DATA is set.
first_frame() {
  local runs=()
  for _ in 1 2 3 4 5; do
    [ -n "${KEEP_DATA:-}" ] || { rm -rf "$work/data" && mkdir -p "$work/data"; }
    local start
    start=$(date +%s%3N)
    TOBIRA_TIMING=1 "$tobira" --data-dir "$work/data" "$@" > /dev/null 2> "$work/err" &
    local pid=$!
    for _ in $(seq 100); do
      grep -q "timing first-frame-at" "$work/err" && break
      sleep 0.05
    done
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
    local at
    at=$(awk '/timing first-frame-at/ {print $3; exit}' "$work/err")
    runs+=($((at - start)))
  done
  printf '%s\n' "${runs[@]}" | sort -n | sed -n 3p
}

# Per cent of one core used over ten seconds on a still screen, from the fifth second on.
idle_cpu() {
  "$tobira" --data-dir "$work/data" "$@" 2>/dev/null &
  local pid=$!
  sleep 4
  local a b
  a=$(awk '{print $14 + $15}' "/proc/$pid/stat")
  sleep 10
  b=$(awk '{print $14 + $15}' "/proc/$pid/stat")
  kill "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  awk -v t="$(getconf CLK_TCK)" -v d=$((b - a)) 'BEGIN {printf "%.2f", d / t / 10 * 100}'
}

echo "first frame (splash), ms from exec: $(first_frame)"
# The title straight after start-up, without the splash's two seconds: the runner loads it.
printf 'load title\nframes 1\nwait 2\n' > "$work/title.txt"
echo "first frame (title), ms from exec: $(first_frame --script "$work/title.txt")"
rm -rf "$work/data" && mkdir -p "$work/data"
echo "idle CPU on the consent screen, % of a core: $(idle_cpu)"
seed_consent
echo "idle CPU on the title screen, % of a core: $(idle_cpu)"
# The generated room and the game's room each in a process of its own, so each peak is its own.
"$bench" --benchmark_counters_tabular=true --benchmark_filter='^BM_(DrawRoomFrame|ShowNewStage|PeakMemoryAfterAllStages|RasteriseStage)'
"$bench" --benchmark_counters_tabular=true --benchmark_filter='^BM_(DrawGameRoomFrame|GameTaps|GamePeakMemoryAfterAllStages)'
"$bench" --benchmark_counters_tabular=true --benchmark_filter='^BM_FirstVisits/'
