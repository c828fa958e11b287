#!/usr/bin/env bash
# Renders every room view (stages in map order) and every close-up through the window
# build into labelled PNG grids, so the whole room can be looked at at once.
# usage: tools/contact_sheet.sh [OUT_DIR] [BUILD_DIR]   (defaults: /tmp/tobira-sheets, build/release)
#   STAGES="39 22 63" tools/contact_sheet.sh   renders only those views (one sheet)
# Needs the window build (cmake --preset release && cmake --build --preset release) and
# Python's PIL for the grids (python3-pil; installed here through apt-get if missing).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
out=${1:-/tmp/tobira-sheets}
build=${2:-$root/build/release}
tobira=$build/tobira
[ -x "$tobira" ] || { echo "no window build at $build: cmake --preset release && cmake --build --preset release" >&2; exit 1; }
py=python3
[ -x /usr/bin/python3 ] && py=/usr/bin/python3   # the system's Python, where python3-pil goes
if ! "$py" -c "import PIL" 2>/dev/null; then
  as_root=(); [ "$(id -u)" -eq 0 ] || as_root=(sudo)
  echo "installing python3-pil for the grids" >&2
  DEBIAN_FRONTEND=noninteractive "${as_root[@]}" apt-get -o DPkg::Lock::Timeout=600 install -y -qq python3-pil >&2 ||
    { echo "python3-pil is missing and could not be installed" >&2; exit 1; }
fi
mkdir -p "$out/shots"
rm -f "$out"/shots/*.png
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

stages=${STAGES:-$(seq 1 125)}
# The close-ups that the scene holds (whatever exists now), by their show operation.
closeups=$(grep -o 'prefab: closeup, vars: {i: [0-9]*, j: [0-9]*' "$root/content/scenes/room1.yaml" |
  sed 's/.*i: \([0-9]*\), j: \([0-9]*\)/\1_\2/')
[ -n "${STAGES:-}" ] && closeups=""

{
  echo "load room1"
  echo "wait 8.5"
  echo "tap TestAdClose"
  echo "tap StoryClose"
  echo "tap HowtoClose"
  for n in $stages; do
    printf 'call Moves.STAGE%03d\nwait 0.2\nscreenshot %s/shots/stage%03d.png\n' "$n" "$out" "$n"
  done
  for c in $closeups; do
    printf 'call Moves.ITEM%s\nwait 0.2\nscreenshot %s/shots/closeup%s.png\ncall ItemWaku.ITEM_CLOSE\n' "$c" "$out" "$c"
  done
  echo "log"
  echo "quit"
} > "$work/script"

SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=${SDL_VIDEODRIVER:-offscreen} \
  "$tobira" --script "$work/script" --data-dir "$work/data" > "$work/answers"
if grep -q '"error"' "$work/answers"; then grep '"error"' "$work/answers" >&2; fi
grep '"log"' "$work/answers" | grep -v '"log":\[\]' >&2 || true

"$py" - "$out" <<'PY'
import glob, os, sys
from PIL import Image, ImageDraw, ImageFont
out = sys.argv[1]
font = ImageFont.truetype("/usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc", 28)
# The room frame on the 1080 x 1920 canvas: 1000 x 1000 with its centre 145 above the middle.
box = (40, 315, 1040, 1315)
cell, cols, rows = 300, 5, 5
def sheet(files, name):
    for start in range(0, len(files), cols * rows):
        part = files[start:start + cols * rows]
        img = Image.new("RGB", (cols * cell, rows * (cell + 36)), "#181410")
        d = ImageDraw.Draw(img)
        for i, path in enumerate(part):
            x, y = (i % cols) * cell, (i // cols) * (cell + 36)
            shot = Image.open(path).crop(box).resize((cell - 8, cell - 8), Image.LANCZOS)
            img.paste(shot, (x + 4, y + 36))
            label = os.path.basename(path)[:-4].replace("stage", "").replace("closeup", "item ").replace("_", ".")
            d.text((x + 8, y + 2), label, fill="#f0e6d0", font=font)
        target = os.path.join(out, f"{name}-{start // (cols * rows) + 1}.png")
        img.save(target)
        print(target)
sheet(sorted(glob.glob(os.path.join(out, "shots", "stage*.png"))), "stages")
def item_order(path):
    i, j = os.path.basename(path)[len("closeup"):-4].split("_")
    return int(i), int(j)
sheet(sorted(glob.glob(os.path.join(out, "shots", "closeup*.png")), key=item_order), "closeups")
PY
