#!/usr/bin/env bash
# Prints the room solver's summary from the last ctest run of a preset (default ci): ctest
# shows a passing test's output only in its log.
log="build/${1:-ci}/Testing/Temporary/LastTest.log"
[ -f "$log" ] || exit 0
sed -n '/^Room solver:/,/^<end of output>/p' "$log" |
  grep -E '^(Room solver|Visited|Restoring|Stages|Close-ups|Rule branches|Ending|Softlocks|OK: no findings|FINDINGS|  - )' || true
