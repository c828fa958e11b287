#!/bin/sh
# The window build under the offscreen driver, with no display and no sound device: the
# splash, the consent screen, on to the title, a tap, and screenshots that must be
# canvas-sized and not blank.
# usage: smoke.sh TOBIRA PNG_CHECK WORK_DIR
# TOBIRA_EMULATOR, when set, runs both programs (a cross build's qemu).
set -eu
tobira=$1 check=$2 work=$3
run=${TOBIRA_EMULATOR:-}
rm -rf "$work" && mkdir -p "$work/data"
cat > "$work/script.txt" <<SCRIPT
frames 3
screenshot $work/splash.png
wait 3
screenshot $work/consent.png
tap SelectButton
wait 6
state
tap 540 960
frames 10
screenshot $work/title.png
log
SCRIPT
SDL_VIDEODRIVER=${SDL_VIDEODRIVER:-offscreen} SDL_AUDIODRIVER=dummy \
  $run "$tobira" --data-dir "$work/data" --script "$work/script.txt" > "$work/answers.txt"
cat "$work/answers.txt"
if grep -q '"error"' "$work/answers.txt"; then
  echo "smoke: the runner answered with an error" >&2
  exit 1
fi
grep -q '"scene":"title"' "$work/answers.txt" || {
  echo "smoke: the game did not reach the title" >&2
  exit 1
}
for shot in splash consent title; do
  $run "$check" "$work/$shot.png" 1080 1920
done
