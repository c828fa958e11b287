#!/usr/bin/env bash
# Prints what the soak reached in the last ctest run of a preset (default ci): each seed's
# line and the seeds together. ctest shows a passing test's output only in its log.
log="build/${1:-ci}/Testing/Temporary/LastTest.log"
[ -f "$log" ] || exit 0
grep -E '^soak seed(s together)? .*reached' "$log" || true
