#!/usr/bin/env bash
# Builds and tests the game the way phones build and run it, one CMake preset each, and
# prints for each what ran, what was skipped and why, and how long it took:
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

# One attribute of the <testsuite> element of ctest's JUnit report.
attribute() { sed -n "s/^[[:space:]]*$1=\"\([0-9]*\)\".*/\1/p" "$2" | head -n 1; }

status=0
times=()
summary=()
for preset in "${presets[@]}"; do
  echo "== $preset" >&2
  start=$SECONDS
  report="$PWD/build/$preset/junit.xml"
  rm -f "$report"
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
  [ ${#left_out[@]} -eq 0 ] || exclude=(-E "^($(IFS='|' && echo "${left_out[*]//./\\.}"))\$")
  env "${emulated[@]}" ctest --preset "$preset" -j"$(nproc)" "${exclude[@]}" --output-junit "$report" || status=1
  seconds=$((SECONDS - start))

  tests=$(attribute tests "$report")
  failed=$(attribute failures "$report")
  not_run=$(( $(attribute skipped "$report") + $(attribute disabled "$report") ))
  passed=$((tests - failed - not_run))
  skipped=$((not_run + ${#left_out[@]}))
  times+=("$preset took $seconds s to configure, build and test")
  summary+=("$preset: $passed passed, $failed failed, $skipped skipped")
  # Each skipped test with the reason it gives: GoogleTest's "FILE:LINE: Skipped" and the
  # message on the next line, or a script's "[  SKIPPED ] why".
  awk '/<testcase / { match($0, /name="[^"]*"/); name = substr($0, RSTART + 6, RLENGTH - 7)
                      skipped = ($0 ~ /status="(notrun|disabled)"/); told = 0 }
       skipped && !told && /: Skipped$/ { getline; print "  " preset " skipped " name ": " $0; told = 1 }
       skipped && !told && /SKIPPED \]/ { sub(/.*SKIPPED \][[:space:]]*/, ""); print "  " preset " skipped " name ": " $0; told = 1 }' \
    preset="$preset" "$report" | sort -u >"build/$preset/skipped.txt"
  for t in "${left_out[@]}"; do echo "  $preset skipped $t: ${why[$t]}" >>"build/$preset/skipped.txt"; done
done

echo
for line in "${times[@]}"; do echo "$line"; done
for preset in "${presets[@]}"; do cat "build/$preset/skipped.txt"; done
for line in "${summary[@]}"; do echo "$line"; done
exit $status
