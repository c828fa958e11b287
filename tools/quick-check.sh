#!/usr/bin/env bash
# The everyday check before a commit: checks the formatting, builds the ci preset (warnings
# as errors) and runs its tests but those labelled slow (the search of the whole room,
# remaking the sound clips). CI runs the whole test command (.ci/run), which adds those, the sanitizers, the
# fuzzers and the phone builds.
#   tools/quick-check.sh [CTEST_ARGS...]   (e.g. -R Shutdown)
set -euo pipefail
cd "$(dirname "$0")/.."

start=$SECONDS
tools/lint.sh --format  # seconds; clang-tidy is left to CI and tools/lint.sh
cmake --preset ci >/dev/null
cmake --build --preset ci
ctest --preset ci -j"$(nproc)" -LE slow "$@"
echo "quick check: built and tested in $((SECONDS - start)) s (tests labelled slow left to CI)"
