#!/usr/bin/env bash
# Builds and tests the game the way phones build and run it, one CMake preset each, and
# prints for each what ran, what failed, what was skipped and why, and how long it took:
#
#   clang-libcxx  clang with libc++, the compiler family and C++ library of Android's NDK:
#                 everything but the benchmarks, every test
#   arm64         everything but the benchmarks, cross-built for 64-bit ARM; every test runs
#                 on arm64 code through qemu's user-mode emulator (the window tests with SDL's
#                 offscreen video and dummy audio drivers, so no display or sound device is
#                 needed)
#   armhf         the game without the window, for 32-bit ARM (32-bit long and pointers, as
#                 on older phones), and its tests through qemu; the window and the sound-file
#                 tests are left out there, as no SDL for armhf is installed
#
#   tools/test-builds.sh [PRESET...]    (all three when none is named)
#
# The benchmarks run on no phone build: the ci build compiles them (warnings as errors), so
# these leave them (and Google Benchmark from source) out.
#
# Under emulation qemu takes about a second to start each program, longer than most tests
# run, so there each GoogleTest suite runs in one process (a ctest entry PROGRAM:SUITE.*; see
# tobira_discover_tests in cmake/TestPrograms.cmake); the summary still counts and names the
# tests one by one, from the report each suite's process writes.
# Under emulation, where everything runs about ten times slower, the soak
# (tests/scenarios/soak_test.cpp) plays the first 1000 steps of each seed instead of 6000;
# clang-libcxx plays it in full. A game stopped by a signal there may also take longer than
# its 3 s of grace to wind down, so TOBIRA_STOP_GRACE_SECONDS gives it 600. The search of
# the whole room (RoomSolver.Room1, six minutes on two cores, the longest test by far)
# searches the same content whatever the build, so only the ci suite runs it; here it
# counts as skipped, and the solver's own tests run in every build.
# The check that the committed sound clips are what tools/make_sounds.sh makes, and the
# checks of the pictures' generators, run the host's sox and Python whatever the build, so
# only the ci suite runs them; here they count as skipped.
#
# Installs what those builds need first (tools/install-deps.sh --phone).
set -euo pipefail
cd "$(dirname "$0")/.."

all=(clang-libcxx arm64 armhf)
presets=("$@")
[ ${#presets[@]} -gt 0 ] || presets=("${all[@]}")
for preset in "${presets[@]}"; do
  [[ " ${all[*]} " == *" $preset "* ]] || { echo "usage: $0 [${all[*]}]..." >&2; exit 2; }
done

tools/install-deps.sh --phone

status=0
times=()
summary=()
for preset in "${presets[@]}"; do
  echo "== $preset" >&2
  start=$SECONDS
  report="$PWD/build/$preset/junit.xml"
  reports="$PWD/build/$preset/gtest-reports"  # what a suite run in one process wrote
  rm -rf "$report" "$reports"
  cmake --preset "$preset"
  cmake --build --preset "$preset"
  emulated=() left_out=() exclude=()
  declare -A why=()
  if [ "$preset" != armhf ]; then  # armhf builds no sound tests
    left_out+=(sounds.make_sounds_check)
    why[sounds.make_sounds_check]="it remakes the committed clips with the host's sox, the same run whatever the build; the ci suite runs it"
  fi
  left_out+=(pictures.generators_check)
  why[pictures.generators_check]="it remakes the committed pictures with the host's Python, the same run whatever the build; the ci suite runs it"
  if [ "$preset" = clang-libcxx ]; then  # a cross build defines no Python test
    left_out+=(Art.SharedThingsAgree)
    why[Art.SharedThingsAgree]="it runs the host's Python on the generators, the same run whatever the build; the ci suite runs it"
  fi
  left_out+=(RoomSolver.Room1)
  why[RoomSolver.Room1]="the search of the whole room, minutes on a small machine, searches the same content whatever the build; the ci suite runs it"
  [ "$preset" = clang-libcxx ] || emulated=(TOBIRA_SOAK_STEPS=1000 TOBIRA_STOP_GRACE_SECONDS=600)
  # qemu's default arm64 CPU has every extension (SVE, pointer authentication), which it
  # emulates slowly and the game is not built for: a Cortex-A72, a phone's CPU, runs the
  # same tests in about a tenth less time.
  [ "$preset" != arm64 ] || emulated+=(QEMU_CPU=cortex-a72)
  [ ${#left_out[@]} -eq 0 ] || exclude=(-E "^($(IFS='|' && echo "${left_out[*]//./\\.}"))\$")
  env "${emulated[@]}" ctest --preset "$preset" -j"$(nproc)" "${exclude[@]}" --output-junit "$report" || status=1
  seconds=$((SECONDS - start))

  # Each test counted and, if not passed, named: a suite run in one process counts as its
  # tests (tools/test_summary.py).
  counts=$(python3 tools/test_summary.py "$preset" "$report" "$reports") || counts="0 1 0
  $preset failed: no report of its tests"
  read -r passed failed not_run <<<"$(head -n 1 <<<"$counts")"
  skipped=$((not_run + ${#left_out[@]}))
  times+=("$preset took $seconds s to configure, build and test")
  summary+=("$preset: $passed passed, $failed failed, $skipped skipped")
  tail -n +2 <<<"$counts" >"build/$preset/not-passed.txt"
  for t in "${left_out[@]}"; do echo "  $preset skipped $t: ${why[$t]}" >>"build/$preset/not-passed.txt"; done
done

echo
for line in "${times[@]}"; do echo "$line"; done
for preset in "${presets[@]}"; do cat "build/$preset/not-passed.txt"; done
for line in "${summary[@]}"; do echo "$line"; done
exit $status
