#!/usr/bin/env bash
# Checks that the committed pictures are what the picture generators write: runs room.py,
# items.py and screens.py on a copy of the generators and the scenes they read, and compares
# every file they write with the one in content/pictures. Everything under room/ is
# generated, so a file there that no generator writes is stale too.
#   tools/art/check.sh [PROJECT_ROOT]
# Prints "[  SKIPPED ]" and succeeds where Python 3 with PyYAML is missing.
set -u
root=${1:-$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)}
echo "[ RUN      ] pictures.generators_check"
if ! python3 -c 'import yaml' >/dev/null 2>&1; then
  echo "[  SKIPPED ] Python 3 with PyYAML is missing, so the pictures cannot be remade here: skipped"
  exit 0
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/tools" "$work/content/pictures/consent" "$work/content/pictures/flow"
cp -r "$root/tools/art" "$work/tools/"
cp -r "$root/content/scenes" "$work/content/"
status=0
for g in room items screens; do
  if ! python3 "$work/tools/art/$g.py" >"$work/$g.log" 2>&1; then
    echo "tools/art/$g.py failed:"
    cat "$work/$g.log"
    status=1
  fi
done
made="$work/content/pictures"
committed="$root/content/pictures"
while IFS= read -r f; do
  if [ ! -e "$committed/$f" ]; then
    echo "content/pictures/$f: written by a generator but not committed"
    status=1
  elif ! cmp -s "$made/$f" "$committed/$f"; then
    echo "content/pictures/$f: differs from what its generator writes (run the generators and commit)"
    status=1
  fi
done < <(cd "$made" && find . -type f | sed 's|^\./||' | sort)
while IFS= read -r f; do
  [ -e "$made/$f" ] || { echo "content/pictures/$f: no generator writes it any more (stale)"; status=1; }
done < <(cd "$committed" && find room -type f | sort)
if [ "$status" = 0 ]; then
  echo "[       OK ] pictures.generators_check"
else
  echo "[  FAILED  ] pictures.generators_check"
fi
exit "$status"
