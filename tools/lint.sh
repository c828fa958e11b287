#!/usr/bin/env bash
# Lint, failing on any difference or warning:
#  1. clang-format (.clang-format) over every tracked .h and .cpp file: no file may change.
#  2. clang-tidy (.clang-tidy, and host/ and platform/ for the naming) over every source of
#     the ci build but the tests' and the benchmarks', with its compile commands (the ci
#     preset configured into build/lint), a batch of sources at a time as the build compiles
#     them, so each batch's headers are read and checked once; any warning
#     is an error (WarningsAsErrors). The tests and benchmarks are left to the compiler's
#     warnings (the ci build makes them errors): they are mostly GoogleTest and Benchmark
#     macros, and checking them doubled the run (some 20 minutes on two cores).
# clang-format leaves nothing out.
#
#   tools/lint.sh            both steps; configures build/lint first (the sources need not
#                            be built)
#   tools/lint.sh --format   only clang-format
#
# To reformat the tree in place: git ls-files -z '*.h' '*.cpp' | xargs -0 clang-format -i
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD

only_format=false
case "${1:-}" in
  "") ;;
  --format) only_format=true ;;
  *) echo "usage: $0 [--format]" >&2; exit 2 ;;
esac

start=$SECONDS
mapfile -d '' files < <(git ls-files -z '*.h' '*.cpp')
echo "lint: clang-format over ${#files[@]} files" >&2
if ! clang-format --dry-run --Werror "${files[@]}"; then
  echo "lint: clang-format would change the files above; run: git ls-files -z '*.h' '*.cpp' | xargs -0 clang-format -i" >&2
  exit 1
fi
$only_format && exit 0

# The tests are not checked: their files stay out of the batches, so none is picked below.
cmake --preset ci -B build/lint -DTOBIRA_TEST_BATCH=1 >/dev/null
# The project's own folders: every top-level folder holding a tracked source file.
mapfile -t dirs < <(printf '%s\n' "${files[@]}" | sed -n 's#^\([^/]*\)/.*#\1#p' | sort -u)
own="$root/($(IFS='|'; echo "${dirs[*]}"))/"
mapfile -t checked < <(printf '%s\n' "${dirs[@]}" | grep -vx -e tests -e bench)
sources="$root/($(IFS='|'; echo "${checked[*]}"))/"
# The batches of every target but the benchmarks' (their sources are under those folders).
batches="$root/build/lint/(packaging/)?CMakeFiles/(?!tobira_(window_)?bench\.dir/)[^/]+\.dir/Unity/"
# The compile commands carry GCC's warning flags, some of which clang does not know.
echo "lint: clang-tidy over the ci build's sources in ${checked[*]}" >&2
if ! run-clang-tidy -p build/lint -j"$(nproc)" -quiet -header-filter="$own" \
  -extra-arg=-Wno-unknown-warning-option "$sources" "$batches" >build/lint/clang-tidy.log 2>&1; then
  # Each header's findings come once per source that includes it: print each line once.
  sed 's/\x1b\[[0-9;]*m//g' build/lint/clang-tidy.log | grep -E 'warning:|error:' | sort -u >&2 ||
    cat build/lint/clang-tidy.log >&2
  echo "lint: clang-tidy found the problems above (whole output: build/lint/clang-tidy.log)" >&2
  exit 1
fi
echo "lint: clean in $((SECONDS - start)) s" >&2
