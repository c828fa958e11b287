#!/usr/bin/env bash
# Builds the asan preset (AddressSanitizer, UndefinedBehaviorSanitizer with float-to-int
# casts checked, LeakSanitizer) and runs the whole test suite under it. Any report fails
# the run, including one from a program a test starts and whose exit status it ignores:
# reports go to files under build/asan/sanitizer-reports/, which must stay empty. The check
# that the committed sound clips are what tools/make_sounds.sh makes, and the two checks of
# the pictures' generators, run the host's sox and Python, nothing of this build, so the ci
# suite's run of them stands for this one.
#
# A step of the soak takes several times as long here as in the ci build (about 125 s a seed
# of 6000 steps on one core), so each seed plays its first 1000 steps, as under qemu:
# every step goes through the same code as the ci suite's, and SoakCoverage still holds
# the seeds to every stage and both endings. TOBIRA_SOAK_STEPS from the caller plays longer.
# A game the tests stop by a signal winds down slower too: it is given 600 s rather than 3.
# A sanitizer's start costs about a tenth of a second a process, so each GoogleTest suite
# runs in one process (the asan preset's TOBIRA_TEST_GROUPS); its tests are still counted and
# named one by one from the report each suite's process writes (tools/test_summary.py).
set -euo pipefail
cd "$(dirname "$0")/.."

reports="$PWD/build/asan/sanitizer-reports"
junit="$PWD/build/asan/junit.xml"
suites="$PWD/build/asan/gtest-reports"  # each suite runs in one process (TOBIRA_TEST_GROUPS)
cmake --preset asan >/dev/null
cmake --build --preset asan
rm -rf "$reports" "$junit" "$suites" && mkdir -p "$reports"

export ASAN_OPTIONS="halt_on_error=1:detect_leaks=1:abort_on_error=1:log_path=$reports/asan"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1:log_path=$reports/ubsan"
export LSAN_OPTIONS="log_path=$reports/lsan:suppressions=$PWD/tools/lsan_suppressions.txt"
export TOBIRA_SOAK_STEPS=${TOBIRA_SOAK_STEPS:-1000}
export TOBIRA_STOP_GRACE_SECONDS=${TOBIRA_STOP_GRACE_SECONDS:-600}
status=0
start=$(date +%s)
host_only='^(sounds\.make_sounds_check|pictures\.generators_check|Art\.SharedThingsAgree)$'
ctest --preset asan -j"$(nproc)" -E "$host_only" --output-junit "$junit" || status=$?
# Each test counted and, if not passed, named (a suite's process counts as its tests).
counts=$(python3 tools/test_summary.py asan "$junit" "$suites") || { counts="0 1 0"; status=1; }
read -r passed failed skipped <<<"$(head -n 1 <<<"$counts")"
tail -n +2 <<<"$counts"
if compgen -G "$reports/*" >/dev/null; then
  echo "sanitizer reports:" >&2
  for f in "$reports"/*; do
    echo "== $f" >&2
    cat "$f" >&2
  done
  status=1
fi
echo "sanitizers: whole suite in $(($(date +%s) - start)) s: $passed passed, $failed failed, $skipped skipped;" \
  "$(ls "$reports" | wc -l) reports" \
  "(sounds.make_sounds_check, pictures.generators_check and Art.SharedThingsAgree left to the" \
  "ci suite: they run the host's sox and Python, not this build)"
exit "$status"
