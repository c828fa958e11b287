#!/bin/sh
# The window build under the offscreen driver, with no display and no sound device: the
# splash, on to the next scene, a tap, and screenshots that must be canvas-sized and not blank.
# usage: smoke.sh TOBIRA PNG_CHECK WORK_DIR
set -eu
tobira=$1 check=$2 work=$3
rm -rf "$work" && mkdir -p "$work/data"
cat > "$work/script.txt" <<SCRIPT
frames 3
screenshot $work/splash.png
wait 3
state
tap 540 960
frames 10
state
screenshot $work/after.png
log
SCRIPT
SDL_VIDEODRIVER=${SDL_VIDEODRIVER:-offscreen} SDL_AUDIODRIVER=dummy \
  "$tobira" --data-dir "$work/data" --script "$work/script.txt" > "$work/answers.txt"
cat "$work/answers.txt"
if grep -q '"error"' "$work/answers.txt"; then
  echo "smoke: the runner answered with an error" >&2
  exit 1
fi
first_state=$(grep -m1 '"scene"' "$work/answers.txt")
case $first_state in
  *'"scene":"splash"'*) echo "smoke: the splash did not lead on to the next scene" >&2; exit 1 ;;
esac
"$check" "$work/splash.png" 1080 1920
"$check" "$work/after.png" 1080 1920
