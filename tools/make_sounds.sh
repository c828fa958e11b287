#!/usr/bin/env bash
# Makes every sound of Tobira with sox: the 30 numbered effects, the music of
# the title, the room and the two endings, and the water loop.
#
#   tools/make_sounds.sh          write content/sounds/*.ogg and manifest.yaml
#   tools/make_sounds.sh --check  make everything in a temporary folder and
#                                 compare it with what is committed
#   tools/make_sounds.sh --keep DIR   also leave the unencoded clips in DIR
#
# Everything is synthesised from fixed parameters; `sox -R` seeds the noise
# generators and the Ogg stream serial numbers with fixed values, so running
# the script twice on one machine gives the same bytes. The effect table below
# is the one list of sounds: the manifest that the game reads is written from
# it.
#
# Why --check may fall back to comparing decoded audio: the bytes of an OGG
# Vorbis file depend on the libvorbis encoder that sox links against (its
# psychoacoustic model and its vendor string are part of the stream), so a
# machine with another libvorbis release writes different bytes for the same
# audio. When the bytes differ, the check decodes the committed and the fresh
# file and accepts them if they have the same length and channels, their
# levels agree within 0.5 dB and their difference lies at least 20 dB below
# the clip's level. Two encodings of one sound already differ by about that
# much (lossy coding keeps how it sounds, not the exact waveform: two encoders
# measured here differ 25 to 30 dB below the signal), while a changed sound,
# or the same one 1 dB louder, differs by more.
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
root=$(cd "$here/.." && pwd)
dest=$root/content/sounds

mode=make
keep=
while (($#)); do
  case $1 in
    --check) mode=check ;;
    --keep) keep=${2:?--keep needs a folder}; shift ;;
    -h|--help) sed -n '2,9p' "$0"; exit 0 ;;
    *) echo "make_sounds: unknown option $1" >&2; exit 2 ;;
  esac
  shift
done

command -v sox >/dev/null || { echo "make_sounds: sox is not installed" >&2; exit 2; }
sox -h 2>/dev/null | grep -q 'AUDIO FILE FORMATS:.* vorbis' \
  || { echo "make_sounds: this sox cannot write OGG Vorbis (install libsox-fmt-all)" >&2; exit 2; }

work=$(mktemp -d "${TMPDIR:-/tmp}/tobira-sounds.XXXXXX")
trap 'rm -rf "$work"' EXIT
tmp=$work/tmp
out=$work/out
mkdir -p "$tmp" "$out"

SR=44100          # every clip is made and stored at this rate
EFFECT_RMS=-17    # gated level of every effect, dBFS
MUSIC_RMS=-21     # gated level of the music
WATER_RMS=-26     # the water loop sits quietly under the room music
PEAK_MAX=-2.5     # no unencoded sample above this; leaves room for the encoder

F=(-e floating-point -b 32)   # format of the working files

# ---------------------------------------------------------------------------
# small tools

die() { echo "make_sounds: $*" >&2; exit 1; }

# sox, repeatable, and fatal on any warning about clipping.
S() {
  if ! sox -R "$@" 2>"$tmp/sox.err"; then
    cat "$tmp/sox.err" >&2; die "sox failed: sox $*"
  fi
  if grep -qi 'clip' "$tmp/sox.err"; then
    cat "$tmp/sox.err" >&2; die "sox clipped: sox $*"
  fi
}

calc() { awk "BEGIN { printf \"%.6f\", $* }"; }
samples() { awk -v t="$1" -v r="$SR" 'BEGIN { printf "%d", t * r + 0.5 }'; }

# Frequency in Hz of a note name such as A4, C#5 or Bb3 (A4 = 440 Hz).
hz() {
  awk -v n="$1" 'BEGIN {
    split("9 11 0 2 4 5 7", base, " ")            # A B C D E F G
    l = index("ABCDEFG", substr(n, 1, 1)); s = base[l]; rest = substr(n, 2)
    if (substr(rest, 1, 1) == "#") { s++; rest = substr(rest, 2) }
    else if (substr(rest, 1, 1) == "b") { s--; rest = substr(rest, 2) }
    printf "%.4f", 440 * 2 ^ ((s - 9) / 12 + rest - 4)
  }'
}

# A fresh name for a working file.
seq_=0
fresh() { seq_=$((seq_ + 1)); REPLY=$tmp/w$seq_.wav; }

# Generate mono audio from nothing: gen OUT LEN SYNTH-AND-EFFECTS...
gen() { local o=$1 len=$2; shift 2; S -r $SR -c 1 -n "${F[@]}" "$o" synth "$len" "$@"; }

# One sine (or other) partial with a sharp attack and an exponential decay.
#   partial OUT FREQ LEN DECAY_DB_PER_S LEVEL_DB [WAVE] [ATTACK_S]
partial() {
  local o=$1 f=$2 len=$3 dec=$4 lev=$5 wave=${6:-sine} att=${7:-0.003}
  local span; span=$(calc "100 / $dec")   # fade l falls 100 dB over its span
  if awk "BEGIN { exit !($len > $span) }"; then len=$span; fi
  gen "$o" "$span" $wave "$f" fade h "$att" fade l 0 "$span" "$span" \
    trim 0 "$len" fade t 0 "$len" 0.005 gain "$lev"
}

# Mix files, each with a start time in seconds and a level in dB:
#   mix OUT FILE@START[@DB] ...
# The sum is 12 dB down; `finish` sets the final level of every clip anyway.
mix() {
  local o=$1; shift
  local args=() item file at db
  for item in "$@"; do
    IFS=@ read -r file at db <<<"$item"
    at=${at:-0}; db=${db:-0}
    local v; v=$(calc "0.25 * 10 ^ ($db / 20)")   # 12 dB of room for the sum
    if [[ $at == 0 ]]; then args+=(-v "$v" "$file")
    else args+=(-v "$v" "|sox -R $file -p pad $(samples "$at")s"); fi
  done
  if ((${#args[@]} == 2)); then S "${args[1]}" "${F[@]}" "$o" vol "${args[0]}"
  else S -m "${args[@]}" "${F[@]}" "$o"; fi
}

# A struck bell or music-box tone: partials at fixed ratios, the higher ones
# fading faster.  bell OUT NOTE LEN DECAY [BRIGHT_DB]
bell() {
  local o=$1 f; f=$(hz "$2"); local len=$3 dec=$4 br=${5:-0}
  local a=$tmp/bell_a.wav b=$tmp/bell_b.wav c=$tmp/bell_c.wav
  partial "$a" "$f" "$len" "$dec" -6
  partial "$b" "$(calc "$f * 2.0")" "$len" "$(calc "$dec * 2")" "$(calc "-17 + $br")"
  partial "$c" "$(calc "$f * 3.0")" "$len" "$(calc "$dec * 3.5")" "$(calc "-25 + $br")"
  mix "$o" "$a" "$b" "$c"
}

# A glassy tone with an inharmonic overtone (wind chimes, crystal).
glass() {
  local o=$1 f; f=$(hz "$2"); local len=$3 dec=$4
  local a=$tmp/gl_a.wav b=$tmp/gl_b.wav
  partial "$a" "$f" "$len" "$dec" -6
  partial "$b" "$(calc "$f * 2.76")" "$len" "$(calc "$dec * 2.5")" -14
  mix "$o" "$a" "$b"
}

# A plucked string.  pluck OUT NOTE LEN [LOWPASS_HZ] [SUSTAIN]
pluck() {
  local o=$1 n=$2 len=$3 lp=${4:-3200} sus=${5:-55}
  gen "$o" "$len" pluck "$n" 0 0 "$sus" gain -18 lowpass "$lp" fade h 0.002 "$len" "$(calc "$len * 0.35")"
}

# A short burst of filtered noise: a click, a tap, a scrape.
#   burst OUT LEN COLOUR DECAY FILTERS...
burst() {
  local o=$1 len=$2 col=$3 dec=$4; shift 4
  local span; span=$(calc "100 / $dec")
  if awk "BEGIN { exit !($len > $span) }"; then len=$span; fi
  gen "$o" "$span" "$col" gain -12 "$@" fade h 0.001 fade l 0 "$span" "$span" \
    trim 0 "$len" fade t 0 "$len" 0.003
}

# A thud: a low sine falling in pitch with a fast decay.
#   thud OUT FROM_HZ TO_HZ LEN DECAY
thud() {
  local o=$1 f1=$2 f2=$3 len=$4 dec=$5
  local span; span=$(calc "100 / $dec")
  gen "$o" "$span" sine "$f1/$f2" fade h 0.002 fade l 0 "$span" "$span" \
    trim 0 "$len" fade t 0 "$len" 0.01 gain -6
}

# A bubble or a drop: a sine gliding up, fading out over its length.
#   bubble OUT FROM_HZ TO_HZ LEN
bubble() {
  gen "$1" "$4" sine "$2/$3" fade h 0.002 "$4" "$(calc "$4 * 0.8")" gain -6
}

# Level of a clip: the RMS over its 20 ms blocks that are not silent (within
# 40 dB of the loudest block, and not 10 dB below the mean of those), and its
# peak. The sound tests measure loudness the same way. The samples go to one
# Python process as raw 32-bit floats: a music clip is millions of samples,
# which as text through awk took seconds each.
measure() {
  sox "$1" -t f32 - | python3 -c '
import array, math, operator, sys
ch, block = int(sys.argv[1]), int(sys.argv[2]) * int(sys.argv[1])
x = array.array("f")
x.frombytes(sys.stdin.buffer.read())
p = []
for at in range(0, len(x) - block + 1, block):
    b = x[at:at + block]
    p.append(sum(map(operator.mul, b, b)) / ch / (block // ch))
pk = max(max(x, default=0.0), -min(x, default=0.0))
top = max(p, default=0.0)
if top == 0:
    print("-200 -200")
    sys.exit()
loud = [v for v in p if v > top / 10 ** 4]
rel = sum(loud) / len(loud) / 10
loud = [v for v in loud if v > rel]
print("%.2f %.2f" % (10 * math.log10(sum(loud) / len(loud)), 20 * math.log10(pk)))
' "$(soxi -c "$1")" $((SR / 50))
}

# Bring a clip to its level, check its peak and encode it.
#   finish RAW NAME.ogg TARGET_DB QUALITY
finish() {
  local raw=$1 name=$2 target=$3 q=$4 lev pk
  read -r lev pk < <(measure "$raw")
  local g; g=$(calc "$target - ($lev)")
  local newpk; newpk=$(calc "$pk + $g")
  if awk "BEGIN { exit !($newpk > $PEAK_MAX) }"; then
    die "$name: at $target dB its peak would be $newpk dBFS (above $PEAK_MAX); lower its peaks or its level"
  fi
  S -D "$raw" -C "$q" "$out/$name" gain "$g"
  if [[ -n $keep ]]; then mkdir -p "$keep"; S "$raw" -b 16 "$keep/${name%.ogg}.wav" gain "$g"; fi
  printf '  %-22s level %6.1f dB  peak %6.1f dBFS  %5.2f s\n' "$name" "$target" "$newpk" \
    "$(soxi -D "$raw")"
}

# Make a seamless loop of LEN seconds from a rendering that runs on past LEN:
# what rings on after the loop point is added back onto the start, exactly as
# it sounds when the loop plays again.
wrap_loop() {
  local full=$1 len=$2 o=$3 n; n=$(samples "$len")
  local all end
  all=$(sox "$full" -n stats 2>&1 | awk '/^RMS lev dB/ { print $4 }')
  end=$(sox "$full" -n trim -0.5 stats 2>&1 | awk '/^RMS lev dB/ { print $4 }')
  awk -v a="$all" -v e="$end" 'BEGIN { exit !(e == "-inf" || e < a - 60) }' \
    || die "a loop's rendering still sounds at its end ($end dB); render it longer"
  S "$full" "${F[@]}" "$tmp/head.wav" trim 0 "${n}s"
  S "$full" "${F[@]}" "$tmp/tail.wav" trim "${n}s"
  S -m -v 1 "$tmp/head.wav" -v 1 "$tmp/tail.wav" "${F[@]}" "$o"
}

# Make a seamless loop of LEN seconds from noise that runs XF seconds past LEN:
# the extra XF seconds cross-fade (equal power) into the start.
xfade_loop() {
  local full=$1 len=$2 xf=$3 o=$4 n x; n=$(samples "$len"); x=$(samples "$xf")
  S "$full" "${F[@]}" "$tmp/xa.wav" trim 0 "${x}s" fade q "${x}s"
  S "$full" "${F[@]}" "$tmp/xb.wav" trim "${n}s" "${x}s" fade q 0 "${x}s" "${x}s"
  S "$full" "${F[@]}" "$tmp/xc.wav" trim "${x}s" "$((n - x))s"
  S -m -v 1 "$tmp/xa.wav" -v 1 "$tmp/xb.wav" "${F[@]}" "$tmp/xd.wav"
  S "$tmp/xd.wav" "$tmp/xc.wav" "${F[@]}" "$o"
}

# ---------------------------------------------------------------------------
# the effects, one function per sound number; each writes $1 (mono)

se00() { # saved: a gentle two-note chime rising a fourth
  bell "$tmp/a.wav" B5 1.1 40 -2
  bell "$tmp/b.wav" E6 1.0 38 -2
  mix "$tmp/m.wav" "$tmp/a.wav" "$tmp/b.wav@0.16"
  S "$tmp/m.wav" "${F[@]}" "$1" pad 0 0.25 reverb 30 60 30 trim 0 1.3 fade t 0 1.3 0.1
}
se01() { # obtained: a quick rising sparkle of four bell notes
  local n i=0 parts=()
  for n in G5 B5 D6 G6; do
    bell "$tmp/n$i.wav" $n 0.5 60 -4
    parts+=("$tmp/n$i.wav@$(calc "$i * 0.055")@$(calc "-$i * 0.8")"); i=$((i + 1))
  done
  mix "$tmp/m.wav" "${parts[@]}"
  S "$tmp/m.wav" "${F[@]}" "$1" pad 0 0.2 reverb 25 50 25 trim 0 0.75 fade t 0 0.75 0.08
}
se02() { # a game starting: a warm strummed C major chord with a soft swell
  local n i=0 parts=()
  for n in C3 G3 C4 E4 G4 C5; do
    pluck "$tmp/p$i.wav" $n 1.6 2600 70
    parts+=("$tmp/p$i.wav@$(calc "$i * 0.035")"); i=$((i + 1))
  done
  gen "$tmp/sw.wav" 1.6 sine C4 synth sine mix G4 gain -14 fade q 0.5 1.6 0.9
  bell "$tmp/b.wav" E6 1.2 25 -6
  mix "$tmp/m.wav" "${parts[@]}" "$tmp/sw.wav" "$tmp/b.wav@0.25@-8"
  S "$tmp/m.wav" "${F[@]}" "$1" pad 0 0.3 reverb 40 50 50 trim 0 1.7 fade t 0 1.7 0.3
}
se03() { # a dial wheel turning one notch: a small, soft plastic tick
  burst "$tmp/a.wav" 0.03 whitenoise 2500 highpass 1200 bandpass 3200 1.2q lowpass 6000
  partial "$tmp/b.wav" 1750 0.03 1500 -14
  mix "$1" "$tmp/a.wav" "$tmp/b.wav"
}
se04() { # success, something opening: a latch clicks, then a bright chord rings
  burst "$tmp/c.wav" 0.04 whitenoise 1500 highpass 800 bandpass 2000 1q
  thud "$tmp/t.wav" 300 180 0.05 900
  bell "$tmp/x.wav" C6 0.9 40 -4
  bell "$tmp/y.wav" E6 0.9 42 -4
  bell "$tmp/z.wav" G6 0.9 45 -4
  mix "$tmp/m.wav" "$tmp/c.wav" "$tmp/t.wav@0@-6" "$tmp/x.wav@0.06" "$tmp/y.wav@0.075" "$tmp/z.wav@0.09"
  S "$tmp/m.wav" "${F[@]}" "$1" pad 0 0.2 reverb 30 50 30 trim 0 1.0 fade t 0 1.0 0.12
}
se05() { # a refusal: two short, soft low buzzes, like a locked handle rattled
  gen "$tmp/z.wav" 0.14 sawtooth 123 synth sawtooth mix 124.5 gain -10 lowpass 1000 lowpass 1600 \
    fade h 0.01 0.14 0.04
  mix "$tmp/m.wav" "$tmp/z.wav" "$tmp/z.wav@0.19@-1"
  S "$tmp/m.wav" "${F[@]}" "$1" pad 0 0.02
}
se06() { # a cupboard door swinging open: a short wooden creak ending in a tap
  gen "$tmp/cr.wav" 0.55 square 38/82 0 0 25 gain -14 bandpass 1150 8q bandpass 1900 6q \
    fade q 0.05 0.55 0.12
  burst "$tmp/tp.wav" 0.06 pinknoise 120 highpass 300 lowpass 2500
  partial "$tmp/th.wav" 380 0.08 300 -6
  mix "$1" "$tmp/cr.wav@0@16" "$tmp/tp.wav@0.5@-22" "$tmp/th.wav@0.5@-22"
}
se07() { # a lever or dial worked: a solid mechanical clack and its spring back
  burst "$tmp/a.wav" 0.04 whitenoise 1200 highpass 500 bandpass 1400 1.5q
  thud "$tmp/t.wav" 260 140 0.07 700
  burst "$tmp/b.wav" 0.025 whitenoise 2000 highpass 1500 bandpass 2600 2q
  mix "$1" "$tmp/a.wav" "$tmp/t.wav@0@-3" "$tmp/b.wav@0.09@-6" "$tmp/t.wav@0.09@-14"
}
se08() { # the interface click: a short, rounded wooden tap
  gen "$tmp/a.wav" 0.2 sine 1050/650 fade h 0.001 fade l 0 0.2 0.2 trim 0 0.05 fade t 0 0.05 0.01 gain -6
  burst "$tmp/b.wav" 0.012 pinknoise 3000 lowpass 4000
  mix "$1" "$tmp/a.wav" "$tmp/b.wav@0@-12"
}
se09() { # something shifted aside: a brief rustle of cloth and paper
  gen "$tmp/bed.wav" 0.42 pinknoise gain -14 highpass 600 lowpass 4000 fade q 0.08 0.42 0.2
  local i parts=() at=(0.02 0.07 0.11 0.16 0.22 0.27 0.33) fc=(2200 3400 1800 3000 2600 3800 2000)
  for i in 0 1 2 3 4 5 6; do
    burst "$tmp/k$i.wav" 0.04 whitenoise 150 bandpass "${fc[i]}" 1.5q lowpass 6000
    parts+=("$tmp/k$i.wav@${at[i]}@-$((i % 3 * 3))")
  done
  mix "$1" "$tmp/bed.wav@0@4" "${parts[@]}"
}
se10() { # spare: a soft bubble pop
  bubble "$tmp/a.wav" 420 1100 0.08
  S "$tmp/a.wav" "${F[@]}" "$1" pad 0 0.02
}
se11() { # a drawer sliding open on wooden runners, bumping at the end
  gen "$tmp/sl.wav" 0.45 brownnoise gain -10 highpass 180 bandpass 700 1q tremolo 34 45 \
    fade q 0.08 0.45 0.12
  gen "$tmp/hi.wav" 0.45 pinknoise gain -14 bandpass 2400 1.5q lowpass 6000 tremolo 34 60 \
    fade q 0.1 0.45 0.15
  partial "$tmp/bp.wav" 260 0.12 250 -6
  burst "$tmp/bn.wav" 0.05 pinknoise 150 highpass 200 lowpass 1500
  mix "$1" "$tmp/sl.wav@0@4" "$tmp/hi.wav@0@-4" "$tmp/bp.wav@0.44@-12" "$tmp/bn.wav@0.44@-8"
}
se12() { # two soft footsteps on a wooden floor
  thud "$tmp/t.wav" 180 110 0.12 300
  partial "$tmp/w.wav" 340 0.08 350 -6
  burst "$tmp/s.wav" 0.08 pinknoise 110 highpass 300 lowpass 2500
  mix "$tmp/st.wav" "$tmp/t.wav" "$tmp/w.wav@0@-6" "$tmp/s.wav@0.004@2"
  mix "$1" "$tmp/st.wav" "$tmp/st.wav@0.32@-2"
}
se13() { # a key turning in a lock: a light scrape and two metal clicks
  burst "$tmp/sc.wav" 0.12 whitenoise 40 highpass 2500 bandpass 4500 2q lowpass 7000 tremolo 60 40
  burst "$tmp/c.wav" 0.02 whitenoise 2500 bandpass 4200 2q
  partial "$tmp/p1.wav" 2950 0.08 250 -16
  partial "$tmp/p2.wav" 4680 0.06 350 -20
  mix "$tmp/cl.wav" "$tmp/c.wav" "$tmp/p1.wav" "$tmp/p2.wav"
  mix "$1" "$tmp/sc.wav@0@-22" "$tmp/cl.wav@0.17" "$tmp/cl.wav@0.3@-3"
}
se14() { # a lid lifted off a ceramic pot: a soft scrape and a bright pottery clink
  burst "$tmp/sc.wav" 0.15 pinknoise 30 highpass 600 bandpass 1800 1q tremolo 23 40
  partial "$tmp/a.wav" 1240 0.35 60 -8
  partial "$tmp/b.wav" 2870 0.25 100 -14
  partial "$tmp/c.wav" 4420 0.15 160 -20
  burst "$tmp/n.wav" 0.01 whitenoise 3000 bandpass 3000 1q
  mix "$tmp/k.wav" "$tmp/a.wav" "$tmp/b.wav" "$tmp/c.wav" "$tmp/n.wav@0@-10"
  mix "$1" "$tmp/sc.wav@0@-8" "$tmp/k.wav@0.16"
}
se15() { # a curtain drawn aside: a swish of cloth and rings sliding on a rail
  gen "$tmp/w.wav" 0.6 pinknoise gain -14 highpass 500 lowpass 5000 flanger 0 4 0 70 1.5 \
    fade q 0.15 0.6 0.3
  local i parts=()
  for i in 0 1 2 3; do
    partial "$tmp/r$i.wav" "$(calc "3100 + $i * 370")" 0.12 180 -14
    parts+=("$tmp/r$i.wav@$(calc "0.08 + $i * 0.09")@-10")
  done
  mix "$1" "$tmp/w.wav@0@6" "${parts[@]}"
}
se16() { # an item refused: a soft two-note step down in muted wooden tones
  bell "$tmp/a.wav" A4 0.16 90 2
  bell "$tmp/b.wav" E4 0.2 80 2
  mix "$1" "$tmp/a.wav" "$tmp/b.wav@0.14"
}
se17() { # the first ending opens: a hopeful rising harp run onto a bright chime
  local n i=0 parts=()
  for n in C4 G4 C5 E5 G5 C6; do
    pluck "$tmp/p$i.wav" $n 2.0 3000 75
    parts+=("$tmp/p$i.wav@$(calc "$i * 0.075")"); i=$((i + 1))
  done
  bell "$tmp/b.wav" E6 2.0 14 -4
  gen "$tmp/pd.wav" 2.6 sine C4 synth sine mix E4 synth sine mix G4 gain -16 fade q 0.5 2.6 1.4
  mix "$tmp/m.wav" "${parts[@]}" "$tmp/b.wav@0.45@-4" "$tmp/pd.wav@0.2@-4"
  S "$tmp/m.wav" "${F[@]}" "$1" pad 0 0.6 reverb 50 50 70 trim 0 3.0 fade t 0 3.0 0.8
}
se18() { # a hatch swinging open: a short hinge squeak and a light wooden clack
  gen "$tmp/sq.wav" 0.16 sawtooth 700/980 gain -16 bandpass 1900 2q lowpass 4000 tremolo 38 60 \
    fade q 0.03 0.16 0.08
  partial "$tmp/k1.wav" 430 0.12 180 -8
  partial "$tmp/k2.wav" 1010 0.08 260 -14
  burst "$tmp/kn.wav" 0.03 pinknoise 300 lowpass 3000
  mix "$tmp/k.wav" "$tmp/k1.wav" "$tmp/k2.wav" "$tmp/kn.wav@0@-6"
  mix "$1" "$tmp/sq.wav@0@0" "$tmp/k.wav@0.18"
}
se19() { # a hidden mechanism: gears whirring and a final clunk
  gen "$tmp/gr.wav" 0.7 square 26 0 0 6 gain -14 highpass 900 bandpass 2600 2q lowpass 7000 \
    fade q 0.05 0.7 0.1
  gen "$tmp/mo.wav" 0.7 sawtooth 110 synth sawtooth mix 111 gain -16 lowpass 700 fade q 0.1 0.7 0.15
  thud "$tmp/th.wav" 160 90 0.25 160
  partial "$tmp/tw.wav" 420 0.1 250 -6
  burst "$tmp/tn.wav" 0.08 pinknoise 120 lowpass 1500
  mix "$1" "$tmp/gr.wav@0@-1" "$tmp/mo.wav@0@3" "$tmp/th.wav@0.72@-8" "$tmp/tw.wav@0.72@-12" \
    "$tmp/tn.wav@0.72@-8"
}
se20() { # water poured out: a soft splash with a few bubbles
  burst "$tmp/sp.wav" 0.5 whitenoise 55 highpass 700 bandpass 2600 0.7q lowpass 6000 tremolo 21 30
  local i parts=() at=(0.05 0.12 0.2 0.27 0.36) fr=(520 760 610 900 700)
  for i in 0 1 2 3 4; do
    bubble "$tmp/bb$i.wav" "${fr[i]}" "$((fr[i] * 2))" 0.05
    parts+=("$tmp/bb$i.wav@${at[i]}@-$((i * 2))")
  done
  S "$tmp/sp.wav" "${F[@]}" "$tmp/sp2.wav" fade h 0.03
  mix "$1" "$tmp/sp2.wav@0@-2" "${parts[@]}"
}
se21() { # an object set firmly into place: a click and a solid clunk
  burst "$tmp/c.wav" 0.02 whitenoise 2000 highpass 1500 bandpass 3000 1.5q
  thud "$tmp/t.wav" 220 120 0.14 250
  partial "$tmp/w.wav" 560 0.08 300 -6
  burst "$tmp/n.wav" 0.06 pinknoise 160 highpass 200 lowpass 1500
  mix "$1" "$tmp/c.wav@0@-4" "$tmp/t.wav@0.035" "$tmp/w.wav@0.035@-8" "$tmp/n.wav@0.035@-2"
}
se22() { # a stone panel grinding aside
  gen "$tmp/g.wav" 0.85 brownnoise gain -8 lowpass 600 highpass 90 tremolo 13 50 tremolo 5 30 \
    fade q 0.15 0.85 0.3
  gen "$tmp/h.wav" 0.85 pinknoise gain -16 bandpass 1100 0.8q lowpass 4000 tremolo 13 60 \
    fade q 0.2 0.85 0.3
  mix "$1" "$tmp/g.wav@0@6" "$tmp/h.wav@0@6"
}
se23() { # a crank turned: a run of ratchet clicks
  burst "$tmp/c.wav" 0.015 whitenoise 3000 highpass 1800 bandpass 3400 2q
  partial "$tmp/p.wav" 2250 0.04 500 -16
  mix "$tmp/k.wav" "$tmp/c.wav" "$tmp/p.wav"
  local i parts=()
  for i in 0 1 2 3 4 5; do parts+=("$tmp/k.wav@$(calc "$i * 0.085")@-$((i % 2 * 3))"); done
  mix "$1" "${parts[@]}"
}
se24() { # a hollow knock on a wooden panel, twice
  partial "$tmp/a.wav" 190 0.18 140 -6
  partial "$tmp/b.wav" 470 0.1 220 -12
  partial "$tmp/c.wav" 1130 0.05 400 -18
  burst "$tmp/n.wav" 0.02 pinknoise 400 lowpass 2500
  mix "$tmp/k.wav" "$tmp/a.wav" "$tmp/b.wav" "$tmp/c.wav" "$tmp/n.wav@0@-8"
  mix "$1" "$tmp/k.wav" "$tmp/k.wav@0.18@-2"
}
se25() { # a glassy shimmer: something fitted, crystal chimes tinkling
  local n i=0 parts=() at=(0 0.06 0.13 0.18 0.26 0.31 0.4)
  for n in E6 A6 G6 C7 D7 A6 E7; do
    glass "$tmp/g$i.wav" $n 0.9 35
    parts+=("$tmp/g$i.wav@${at[i]}@-$((i % 3 * 2))"); i=$((i + 1))
  done
  mix "$tmp/m.wav" "${parts[@]}"
  S "$tmp/m.wav" "${F[@]}" "$1" pad 0 0.3 reverb 50 40 60 trim 0 1.4 fade t 0 1.4 0.3
}
se26() { # a spring-loaded lid popping open: a pop and a springy wobble
  thud "$tmp/t.wav" 420 200 0.06 600
  burst "$tmp/n.wav" 0.03 pinknoise 500 lowpass 2500
  gen "$tmp/w.wav" 1.6 triangle 470:300 gain -8 lowpass 2500 tremolo 15 70 fade h 0.005 \
    fade l 0 1.6 1.6 trim 0 0.45 fade t 0 0.45 0.05
  mix "$1" "$tmp/t.wav@0@-4" "$tmp/n.wav@0@-8" "$tmp/w.wav@0.02@-2"
}
se27() { # a heavy bolt drawn back, then a deep thud as the way opens
  burst "$tmp/s.wav" 0.25 whitenoise 20 highpass 1200 bandpass 2400 3q tremolo 50 50
  partial "$tmp/a.wav" 620 0.25 80 -10
  partial "$tmp/b.wav" 1370 0.2 120 -14
  partial "$tmp/c.wav" 2110 0.15 160 -18
  mix "$tmp/cl.wav" "$tmp/a.wav" "$tmp/b.wav" "$tmp/c.wav"
  thud "$tmp/t.wav" 85 50 0.35 100
  burst "$tmp/n.wav" 0.1 brownnoise 90 lowpass 600
  mix "$1" "$tmp/s.wav@0@-4" "$tmp/cl.wav@0.26@-2" "$tmp/t.wav@0.42" "$tmp/n.wav@0.42@-2"
}
se28() { # the second ending opens: a minor arpeggio that turns to a major chord
  local n i=0 parts=()
  for n in A3 E4 A4 C5; do
    pluck "$tmp/p$i.wav" $n 1.4 2600 65
    parts+=("$tmp/p$i.wav@$(calc "$i * 0.14")@-2"); i=$((i + 1))
  done
  for n in F3 C4 F4 A4 C5 F5; do
    pluck "$tmp/p$i.wav" $n 2.2 3200 78
    parts+=("$tmp/p$i.wav@$(calc "0.75 + ($i - 4) * 0.04")"); i=$((i + 1))
  done
  bell "$tmp/b.wav" C6 2.2 14 -4
  gen "$tmp/pd.wav" 2.4 sine F3 synth sine mix C4 synth sine mix A4 gain -16 fade q 0.4 2.4 1.2
  mix "$tmp/m.wav" "${parts[@]}" "$tmp/b.wav@0.85@-4" "$tmp/pd.wav@0.7@-4"
  S "$tmp/m.wav" "${F[@]}" "$1" pad 0 0.6 reverb 55 50 80 trim 0 3.4 fade t 0 3.4 0.9
}
se29() { # the box begins to move: a wind-up ratchet, then a little music-box tune
  burst "$tmp/c.wav" 0.012 whitenoise 3500 highpass 2500 bandpass 4200 2q
  local i parts=()
  for i in 0 1 2 3 4; do parts+=("$tmp/c.wav@$(calc "$i * 0.05")@-$((i % 2 * 4 + 4))"); done
  local n j=0 at=(0.32 0.52 0.72 0.92 1.12)
  for n in C6 E6 G6 E6 C7; do
    bell "$tmp/b$j.wav" $n 1.0 22 -3
    parts+=("$tmp/b$j.wav@${at[j]}"); j=$((j + 1))
  done
  mix "$tmp/m.wav" "${parts[@]}"
  S "$tmp/m.wav" "${F[@]}" "$1" pad 0 0.3 reverb 30 50 40 trim 0 2.2 fade t 0 2.2 0.6
}

# The effect table: number, file, description and, where a clip's peaks need
# it, a level below the usual one. The manifest is written from it.
EFFECTS=(
  "0|se00_saved.ogg|Saved: a gentle two-note bell chime rising a fourth (B5 to E6)."
  "1|se01_obtained.ogg|Something obtained: a quick rising sparkle of four bell notes (G major)."
  "2|se02_start.ogg|A game starting: a warm strummed C major chord with a soft swell and a bell."
  "3|se03_dial_notch.ogg|A digit wheel turning one notch: a small, soft plastic tick."
  "4|se04_success.ogg|Success, something opening: a latch clicks, then a bright C major bell chord rings."
  "5|se05_refusal.ogg|A wrong code or a locked way: two short, soft low buzzes."
  "6|se06_cupboard.ogg|A cupboard door swinging open: a short wooden creak ending in a tap.|-18"
  "7|se07_lever.ogg|A lever or the symbol dial worked: a solid mechanical clack and its spring back."
  "8|se08_click.ogg|The interface click of windows, slots and close-ups: a short, rounded wooden tap."
  "9|se09_rustle.ogg|Something moved aside: a brief rustle of cloth and paper."
  "10|se10_bubble.ogg|Spare: a soft bubble pop."
  "11|se11_drawer.ogg|A drawer sliding open on wooden runners and bumping at the end."
  "12|se12_steps.ogg|Two soft footsteps on a wooden floor."
  "13|se13_key.ogg|A key turning in a lock: a light scrape and two metal clicks."
  "14|se14_pot_lid.ogg|A lid lifted off a ceramic pot: a soft scrape and a bright pottery clink."
  "15|se15_curtain.ogg|A curtain drawn aside: a swish of cloth and rings sliding on a rail."
  "16|se16_refused.ogg|An item refused: a soft two-note step down in muted wooden tones."
  "17|se17_ending1.ogg|The first ending opens: a hopeful rising harp run onto a bright chime."
  "18|se18_hatch.ogg|A hatch swinging open: a short hinge squeak and a light wooden clack."
  "19|se19_mechanism.ogg|A hidden mechanism: gears whirring and a final clunk."
  "20|se20_water.ogg|Water poured out: a soft splash with a few bubbles."
  "21|se21_set_in_place.ogg|An object set firmly into place: a click and a solid clunk."
  "22|se22_stone.ogg|A stone panel grinding aside: a low rumbling scrape."
  "23|se23_ratchet.ogg|A crank turned: a run of six ratchet clicks."
  "24|se24_knock.ogg|A hollow knock on a wooden panel, twice: nothing gives yet."
  "25|se25_shimmer.ogg|Something fitted: a glassy shimmer of crystal chimes."
  "26|se26_spring_lid.ogg|A spring-loaded lid popping open: a pop and a springy wobble."
  "27|se27_bolt.ogg|A heavy bolt drawn back, then a deep thud as the way opens."
  "28|se28_ending2.ogg|The second ending opens: a minor harp arpeggio turning to a warm F major chord."
  "29|se29_box.ogg|The box begins to move: a wind-up ratchet, then a little music-box tune."
)

# ---------------------------------------------------------------------------
# music: notes are rendered once each (mono), placed and panned into a stereo
# voice, and the voices mixed, given a room and trimmed or looped.

# note KIND NOTE LEN: sets REPLY to a mono rendering of one note. KIND is one
# of harp:LOWPASS:SUSTAIN, bell:DECAY, glass:DECAY, bass:DECAY and
# pad:ATTACK:RELEASE:LOWPASS.
note() {
  local kind=$1 n=$2 len=$3
  REPLY=$tmp/note_${kind//[:.]/_}_${n/\#/s}_${len/./_}.wav
  [[ -e $REPLY ]] && return 0
  local a b c d; IFS=: read -r a b c d <<<"$kind"
  case $a in
    harp) pluck "$REPLY" "$n" "$len" "$b" "$c" ;;
    bell) bell "$REPLY" "$n" "$len" "$b" -3 ;;
    glass) glass "$REPLY" "$n" "$len" "$b" ;;
    bass)
      local f; f=$(hz "$n")
      partial "$tmp/ba.wav" "$f" "$len" "$b" -6 sine 0.06
      partial "$tmp/bb.wav" "$(calc "$f * 2")" "$len" "$(calc "$b * 1.5")" -14 sine 0.06
      partial "$tmp/bc.wav" "$(calc "$f * 3")" "$len" "$(calc "$b * 2")" -22 sine 0.06
      mix "$REPLY" "$tmp/ba.wav" "$tmp/bb.wav" "$tmp/bc.wav" ;;
    pad)
      local f; f=$(hz "$n")
      gen "$tmp/pa.wav" "$len" sine "$f" gain -10
      gen "$tmp/pb.wav" "$len" triangle "$(calc "$f * 1.0035")" gain -16 lowpass "$d"
      mix "$tmp/pc.wav" "$tmp/pa.wav" "$tmp/pb.wav"
      S "$tmp/pc.wav" "${F[@]}" "$REPLY" fade q "$b" "$len" "$c" ;;
    *) die "unknown instrument $kind" ;;
  esac
}

# voice OUT KIND PART...: every PART is NOTE@START_S@LEN_S@DB@PAN (PAN -1 left
# to 1 right); the notes are mixed into the stereo file OUT.
voice() {
  local o=$1 kind=$2; shift 2
  local args=() item n at len db pan l r
  for item in "$@"; do
    IFS=@ read -r n at len db pan <<<"$item"
    note "$kind" "$n" "$len"
    read -r l r < <(awk -v p="${pan:-0}" -v d="${db:-0}" 'BEGIN {
      a = (p + 1) * atan2(1, 1); g = 10 ^ (d / 20); printf "%.6f %.6f\n", g * cos(a), g * sin(a) }')
    args+=(-v 0.25 "|sox -R $REPLY -p remix 1v$l 1v$r pad $(samples "$at")s")
  done
  if ((${#args[@]} == 3)); then args+=(-v 1 "|sox -R -r $SR -c 2 -n -p trim 0 1s"); fi
  S -m "${args[@]}" "${F[@]}" "$o"
}

# Chord tables are "BASS|PAD NOTES|ARPEGGIO NOTES" per bar; these helpers turn
# them into note specs. All times are in seconds.
#   chords_bass  BAR_S LEN DB CHORD...
#   chords_pad   BAR_S LEN DB CHORD...
#   chords_arp   BAR_S STEP_S PATTERN LEN DB CHORD...
chords_bass() {
  local bar=$1 len=$2 db=$3 i=0 c; shift 3
  for c in "$@"; do IFS='|' read -r b _ _ <<<"$c"
    echo "$b@$(calc "$i * $bar")@$len@$db@0"; i=$((i + 1)); done
}
chords_pad() {
  local bar=$1 len=$2 db=$3 i=0 c p j; shift 3
  for c in "$@"; do IFS='|' read -r _ p _ <<<"$c"; j=0
    for n in $p; do echo "$n@$(calc "$i * $bar")@$len@$db@$(calc "($j - 1) * 0.5")"; j=$((j + 1)); done
    i=$((i + 1)); done
}
chords_arp() {
  local bar=$1 step=$2 pat=$3 len=$4 db=$5 i=0 c a k j; shift 5
  for c in "$@"; do IFS='|' read -r _ _ a <<<"$c"; local ns=($a); j=0
    for k in $pat; do
      echo "${ns[k]}@$(calc "$i * $bar + $j * $step")@$len@$db@$(calc "($j % 2) * 0.6 - 0.3")"
      j=$((j + 1)); done
    i=$((i + 1)); done
}
# later OFFSET_S: moves note specs read from stdin later by OFFSET_S.
later() { awk -F@ -v OFS=@ -v d="$1" '{ $2 = sprintf("%.6f", $2 + d); print }'; }
# melody BAR_S STEP_S LEN DB PAN "BAR STEP NOTE" ...
melody() {
  local bar=$1 step=$2 len=$3 db=$4 pan=$5 m b s n; shift 5
  for m in "$@"; do read -r b s n <<<"$m"
    echo "$n@$(calc "$b * $bar + $s * $step")@$len@$db@$pan"; done
}

# Mix voice files, add the room and cut or loop the result.
#   finish_piece OUT LOOP_LEN|- TOTAL_LEN REVERB_ARGS VOICE...
finish_piece() {
  local o=$1 loop=$2 total=$3 rv=$4; shift 4
  local args=() v
  for v in "$@"; do args+=(-v 0.5 "$v"); done
  S -m "${args[@]}" "${F[@]}" "$tmp/piece.wav" pad 0 8 reverb $rv \
    trim 0 "$(samples "$total")s"
  if [[ $loop == - ]]; then
    S "$tmp/piece.wav" "${F[@]}" "$o" fade t 0 "$total" 2.5
  else
    wrap_loop "$tmp/piece.wav" "$loop" "$o"
  fi
}

bgm_title() { # calm C major, 8 bars of 4 s: harp arpeggios, a soft pad, a bell tune
  local C=(
    "C2|E3 G3 B3|C4 E4 G4 B4"   "A1|E3 G3 C4|A3 C4 E4 G4"
    "F1|A3 C4 E4|F3 C4 E4 A4"   "G1|B3 D4 G4|G3 B3 D4 G4"
    "E2|G3 B3 D4|E3 G3 B3 D4"   "A1|C4 E4 G4|A3 E4 G4 B4"
    "D2|F3 A3 C4|D3 A3 C4 F4"   "G1|C4 D4 F4|G3 C4 D4 F4"
  )
  local M=("0 0 E5" "0 4 G5" "1 0 A5" "1 2 G5" "1 4 E5" "2 0 F5" "2 4 C5" "2 6 E5" "3 0 D5"
           "4 0 G5" "4 4 B5" "5 0 C6" "5 2 B5" "5 4 A5" "6 0 F5" "6 4 A5" "7 0 G5" "7 4 F5" "7 6 D5")
  mapfile -t s < <(chords_bass 4 4.5 -9 "${C[@]}");                  voice "$tmp/v1.wav" bass:7 "${s[@]}"
  mapfile -t s < <(chords_pad 4 5.2 -15 "${C[@]}");                  voice "$tmp/v2.wav" pad:1.2:1.6:1400 "${s[@]}"
  mapfile -t s < <(chords_arp 4 0.5 "0 1 2 3 2 1 2 1" 1.8 -9 "${C[@]}"); voice "$tmp/v3.wav" harp:2800:60 "${s[@]}"
  mapfile -t s < <(melody 4 0.5 3.0 -9 0.25 "${M[@]}");               voice "$tmp/v4.wav" bell:9 "${s[@]}"
  finish_piece "$1" 32 40 "40 50 90 80 10" "$tmp/v1.wav" "$tmp/v2.wav" "$tmp/v3.wav" "$tmp/v4.wav"
}

bgm_room() { # quiet and mysterious, D minor, 8 bars of 5 s: dark pad, low harp, far-off glass notes
  local C=(
    "D2|F3 A3 E4|D3 A3"   "Bb1|D3 F3 A3|Bb2 F3"   "G1|Bb3 F4 A4|G2 D3"   "A1|D4 E4 G4|A2 E3"
    "D2|F3 A3 E4|D3 A3"   "C2|F3 A3 C4|C3 G3"     "Bb1|D4 E4 A4|Bb2 F3"  "A1|D4 E4 A4|A2 E3"
  )
  local M=("0 1.0 A5" "0 3.2 E5" "1 0.5 F5" "1 2.5 D6" "2 1.5 Bb5" "2 3.8 A5" "3 0.8 E5" "3 2.4 G5"
           "4 1.0 A5" "4 3.0 F5" "4 4.2 E6" "5 1.8 C6" "6 0.6 E6" "6 2.0 D6" "6 3.5 A5" "7 1.5 E5")
  mapfile -t s < <(chords_bass 5 5.5 -10 "${C[@]}");             voice "$tmp/v1.wav" bass:5 "${s[@]}"
  mapfile -t s < <(chords_pad 5 7 -14 "${C[@]}");               voice "$tmp/v2.wav" pad:2.0:2.5:800 "${s[@]}"
  mapfile -t s < <(chords_arp 5 2.5 "0 1" 2.4 -12 "${C[@]}");   voice "$tmp/v3.wav" harp:1300:70 "${s[@]}"
  mapfile -t s < <(melody 5 1 3.5 -15 0.4 "${M[@]}");            voice "$tmp/v4.wav" glass:7 "${s[@]}"
  finish_piece "$1" 40 48 "70 60 100 100 30" "$tmp/v1.wav" "$tmp/v2.wav" "$tmp/v3.wav" "$tmp/v4.wav"
}

bgm_ending1() { # hopeful: a bright C major walk that climbs to a ringing C chord
  local C=(
    "C2|E3 G3 C4|C4 E4 G4 C5"   "B1|D3 G3 B3|B3 D4 G4 B4"   "A1|C3 E3 G3|A3 C4 E4 G4"
    "F1|A3 C4 E4|F3 A3 C4 E4"   "G1|F3 B3 D4|G3 B3 D4 F4"   "C2|E3 G3 D4|C4 G4 D5 E5"
  )
  local M=("0 0 E5" "0 2 G5" "0 4 C6" "1 0 B5" "1 4 G5" "1 6 D5" "2 0 C6" "2 4 E5"
           "3 0 A5" "3 4 F5" "3 6 A5" "4 0 G5" "4 4 B5" "4 6 D6" "5 0 E6")
  mapfile -t s < <(chords_bass 2.4 4 -9 "${C[@]}");                    voice "$tmp/v1.wav" bass:6 "${s[@]}"
  mapfile -t s < <(chords_pad 2.4 3.4 -15 "${C[@]}");                  voice "$tmp/v2.wav" pad:0.6:1.2:1600 "${s[@]}"
  mapfile -t s < <(chords_arp 2.4 0.3 "0 1 2 3 2 3 1 2" 1.6 -9 "${C[@]}"); voice "$tmp/v3.wav" harp:3200:65 "${s[@]}"
  mapfile -t s < <(melody 2.4 0.3 3.5 -8 0.2 "${M[@]}");               voice "$tmp/v4.wav" bell:8 "${s[@]}"
  # the last chord rings on
  mapfile -t s < <(chords_pad 2.4 6 -13 "${C[5]}" | later 12)
  voice "$tmp/v5.wav" pad:0.3:4:1600 "${s[@]}"
  finish_piece "$1" - 19 "50 50 90 80 10" "$tmp/v1.wav" "$tmp/v2.wav" "$tmp/v3.wav" "$tmp/v4.wav" "$tmp/v5.wav"
}

bgm_ending2() { # bittersweet, then triumphant: A minor that turns at the end to A major
  local C=(
    "A1|C3 E3 A3|A3 C4 E4 A4"   "F1|A3 C4 E4|F3 A3 C4 E4"   "C2|E3 G3 C4|C4 E4 G4 C5"
    "G1|B2 D3 G3|G3 B3 D4 G4"   "F1|A3 C4 F4|F3 A3 C4 F4"   "A1|D3 E3 A3|A3 D4 E4 A4"
    "A1|C#3 E3 A3|A3 C#4 E4 A4"
  )
  local M=("0 0 E5" "0 4 A5" "1 0 A5" "1 2 G5" "1 4 F5" "1 6 E5" "2 0 G5" "2 4 E5" "2 6 C5"
           "3 0 D5" "3 4 B4" "3 6 D5" "4 0 C5" "4 2 F5" "4 4 A5" "5 0 D6" "5 4 B5" "6 0 C#6" "6 0 E6")
  mapfile -t s < <(chords_bass 3 4.5 -9 "${C[@]}");                      voice "$tmp/v1.wav" bass:6 "${s[@]}"
  mapfile -t s < <(chords_pad 3 4 -15 "${C[@]:0:6}");                    voice "$tmp/v2.wav" pad:0.8:1.5:1400 "${s[@]}"
  mapfile -t s < <(chords_arp 3 0.375 "0 1 2 3 2 1 2 1" 2.0 -9 "${C[@]:0:6}"); voice "$tmp/v3.wav" harp:3000:65 "${s[@]}"
  mapfile -t s < <(melody 3 0.375 4.0 -8 0.2 "${M[@]}");                 voice "$tmp/v4.wav" bell:7 "${s[@]}"
  # the closing A major chord, strummed and held
  mapfile -t s < <(chords_arp 3 0.06 "0 1 2 3" 4.5 -6 "${C[@]}" | tail -4)
  voice "$tmp/v5.wav" harp:3400:80 "${s[@]}"
  mapfile -t s < <(chords_pad 3 7 -13 "${C[@]}" | tail -3);              voice "$tmp/v6.wav" pad:0.4:4:1600 "${s[@]}"
  finish_piece "$1" - 27 "55 50 100 90 10" "$tmp/v1.wav" "$tmp/v2.wav" "$tmp/v3.wav" "$tmp/v4.wav" \
    "$tmp/v5.wav" "$tmp/v6.wav"
}

water() { # a soft trickle of water: a low wash, a brighter ripple and drops
  gen "$tmp/wl.wav" 33 brownnoise gain -6 highpass 200 highpass 200 lowpass 1100 tremolo 0.31 25
  gen "$tmp/wh.wav" 33 pinknoise gain -12 highpass 900 bandpass 2500 0.8q lowpass 5000 \
    tremolo 7.3 35 tremolo 2.9 30
  mix "$tmp/wn.wav" "$tmp/wl.wav" "$tmp/wh.wav@0@-2"
  xfade_loop "$tmp/wn.wav" 30 3 "$tmp/wbed.wav"
  # drops: little upward pitch blips, placed at fixed times over the loop
  local t fr i=0 parts=()
  for t in 0.7 2.3 3.1 5.6 7.4 8.2 10.9 12.5 14.0 15.8 17.3 19.9 21.2 23.6 25.0 26.7 28.9; do
    fr=$((500 + (i * 137) % 500))
    bubble "$tmp/d$i.wav" "$fr" "$((fr * 2))" 0.06
    parts+=("$tmp/d$i.wav@$t@-$((12 + i % 4 * 3))"); i=$((i + 1))
  done
  mix "$tmp/drops.wav" "${parts[@]}"
  S "$tmp/drops.wav" "${F[@]}" "$tmp/dr2.wav" pad 0 4 reverb 40 70 30 trim 0 "$(samples 33)s"
  wrap_loop "$tmp/dr2.wav" 30 "$tmp/wdrops.wav"
  mix "$1" "$tmp/wbed.wav" "$tmp/wdrops.wav"
}

MUSIC=(
  "title|bgm_title.ogg|true|bgm_title|$MUSIC_RMS|2|The title: a calm 32 s loop in C major, harp arpeggios over a soft pad with a slow bell tune."
  "room|bgm_room.ogg|true|bgm_room|-24|2|The room: a quiet, mysterious 40 s loop in D minor, a dark pad, low harp and far-off glass notes."
  "ending1|bgm_ending1.ogg|false|bgm_ending1|$MUSIC_RMS|2|The first ending: a hopeful 19 s piece in C major that climbs to a ringing chord."
  "ending2|bgm_ending2.ogg|false|bgm_ending2|$MUSIC_RMS|2|The second ending: a bittersweet 27 s piece in A minor that turns to a triumphant A major."
  "water|water_loop.ogg|true|water|$WATER_RMS|1|The water sound: a soft 30 s loop of trickling water with a few drops."
)

# ---------------------------------------------------------------------------

write_manifest() {
  local m=$1 e num file desc
  {
    echo "# one row per sound number; the sound player's clip table is filled from this list"
    echo "# written by tools/make_sounds.sh; edit the script, not this file"
    echo "effects:"
    for e in "${EFFECTS[@]}"; do IFS='|' read -r num file desc _ <<<"$e"
      echo "  - {number: $num, file: $file, description: \"$desc\"}"; done
    echo "music:"
    for e in "${MUSIC[@]}"; do IFS='|' read -r key file loop _ _ _ desc <<<"$e"
      printf '  %-8s {file: %s, loop: %s, description: "%s"}\n' "$key:" "$file" "$loop" "$desc"; done
  } >"$m"
}

make_all() {
  local e num file desc key loop fn lev q
  echo "effects:"
  for e in "${EFFECTS[@]}"; do IFS='|' read -r num file desc lev <<<"$e"
    "se$(printf %02d "$num")" "$tmp/effect.wav"
    # nothing below 80 Hz: a phone's speaker cannot play it, and it would
    # only weigh on the level
    S "$tmp/effect.wav" "${F[@]}" "$tmp/effect_hp.wav" highpass 80
    finish "$tmp/effect_hp.wav" "$file" "${lev:-$EFFECT_RMS}" 3
  done
  echo "music:"
  for e in "${MUSIC[@]}"; do IFS='|' read -r key file loop fn lev q desc <<<"$e"
    "$fn" "$tmp/music.wav"
    finish "$tmp/music.wav" "$file" "$lev" "$q"
  done
  write_manifest "$out/manifest.yaml"
}

# Compare a fresh file with the committed one: the same bytes, or else the
# same decoded audio within the tolerance explained at the top.
same_audio() {
  local a=$1 b=$2
  [[ $(soxi -s "$a") == "$(soxi -s "$b")" && $(soxi -c "$a") == "$(soxi -c "$b")" ]] || return 1
  local la lb diff
  la=$(sox "$a" -n stats 2>&1 | awk '/^RMS lev dB/ { print $4 }')
  lb=$(sox "$b" -n stats 2>&1 | awk '/^RMS lev dB/ { print $4 }')
  diff=$(sox -m -v 1 "$a" -v -1 "$b" -n stats 2>&1 | awk '/^RMS lev dB/ { print $4 }')
  [[ $diff == -inf ]] && return 0
  awk -v a="$la" -v b="$lb" -v d="$diff" \
    'BEGIN { exit !(a - b <= 0.5 && b - a <= 0.5 && d <= a - 20) }'
}

check_all() {
  local bad=0 f name
  for f in "$out"/*; do
    name=${f##*/}
    if [[ ! -e $dest/$name ]]; then echo "missing from content/sounds: $name"; bad=1
    elif cmp -s "$f" "$dest/$name"; then :
    elif [[ $name == *.ogg ]] && same_audio "$f" "$dest/$name"; then
      echo "  $name: bytes differ (another libvorbis?) but the decoded audio matches"
    else echo "differs from what the script makes: content/sounds/$name"; bad=1; fi
  done
  for f in "$dest"/*.ogg "$dest"/manifest.yaml; do
    [[ -e $f ]] || continue
    [[ -e $out/${f##*/} ]] || { echo "not made by the script any more: content/sounds/${f##*/}"; bad=1; }
  done
  if ((bad)); then
    echo "make_sounds --check: content/sounds is out of date; run tools/make_sounds.sh and commit" >&2
    return 1
  fi
  echo "make_sounds --check: content/sounds matches the script"
}

make_all
if [[ $mode == check ]]; then
  check_all
else
  mkdir -p "$dest"
  rm -f "$dest"/*.ogg
  cp "$out"/* "$dest"/
  echo "wrote $(ls "$out" | wc -l) files to content/sounds"
fi
