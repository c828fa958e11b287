#!/usr/bin/env bash
# Builds the asan preset (AddressSanitizer, UndefinedBehaviorSanitizer with float-to-int
# casts checked, LeakSanitizer) and runs the whole test suite under it. Any report fails
# the run, including one from a program a test starts and whose exit status it ignores:
# reports go to files under build/asan/sanitizer-reports/, which must stay empty. The check
# that the committed sound clips are what tools/make_sounds.sh makes runs the host's sox,
# nothing of this build, so the ci suite's run of it stands for this one.
set -euo pipefail
cd "$(dirname "$0")/.."

reports="$PWD/build/asan/sanitizer-reports"
cmake --preset asan >/dev/null
cmake --build --preset asan
rm -rf "$reports" && mkdir -p "$reports"

export ASAN_OPTIONS="halt_on_error=1:detect_leaks=1:abort_on_error=1:log_path=$reports/asan"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1:log_path=$reports/ubsan"
export LSAN_OPTIONS="log_path=$reports/lsan:suppressions=$PWD/tools/lsan_suppressions.txt"
status=0
start=$(date +%s)
ctest --preset asan -j"$(nproc)" -E '^sounds\.make_sounds_check$' || status=$?
if compgen -G "$reports/*" >/dev/null; then
  echo "sanitizer reports:" >&2
  for f in "$reports"/*; do
    echo "== $f" >&2
    cat "$f" >&2
  done
  status=1
fi
echo "sanitizers: whole suite in $(($(date +%s) - start)) s, $(ls "$reports" | wc -l) reports" \
  "(sounds.make_sounds_check left to the ci suite: it runs the host's sox, not this build)"
exit "$status"
