#!/usr/bin/env bash
# Runs tools/make_sounds.sh --check: the sound files in content/sounds must be
# what the script makes. Skipped where sox (with OGG Vorbis) is missing, as on
# a player's machine; CI installs sox, so there it runs.
#   check_script.sh [PROJECT_ROOT]
set -u
root=${1:-$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)}
echo "[ RUN      ] sounds.make_sounds_check"
if ! command -v sox >/dev/null 2>&1; then
  echo "[  SKIPPED ] sox is not installed, so the sound files cannot be remade here: skipped"
  exit 0
fi
if ! sox -h 2>/dev/null | grep -q 'AUDIO FILE FORMATS:.* vorbis'; then
  echo "[  SKIPPED ] this sox cannot write OGG Vorbis (libsox-fmt-all missing): skipped"
  exit 0
fi
if "$root/tools/make_sounds.sh" --check; then
  echo "[       OK ] sounds.make_sounds_check"
else
  echo "[  FAILED  ] sounds.make_sounds_check"
  exit 1
fi
