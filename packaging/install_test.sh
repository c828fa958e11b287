#!/bin/sh
# The install as a player gets it, from a prefix that holds no source.
# usage: install_test.sh run|validate BUILD_DIR HAS_ICONS "SIZE..."
#   run       installs into a fresh prefix, moves the prefix elsewhere, and starts the moved
#             game headless: it must find its content there and reach its splash
#   validate  checks the installed menu entry, software-centre page and manual page with
#             desktop-file-validate, appstreamcli and man; exits 77 (skipped) without them
# TOBIRA_EMULATOR, when set, runs the game (a cross build's qemu).
set -eu
mode=$1 build=$2 has_icons=$3 sizes=$4
run=${TOBIRA_EMULATOR:-}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "install test: $*" >&2; exit 1; }

cmake --install "$build" --prefix "$work/installed" > "$work/install.log" || {
  cat "$work/install.log" >&2
  fail "cmake --install failed"
}
share=$work/installed/share
desktop=$share/applications/jp.kivagames.tobira.desktop
metainfo=$share/metainfo/jp.kivagames.tobira.metainfo.xml
manual=$share/man/man6/tobira.6

case $mode in
run)
  for f in games/tobira share/games/tobira/scenes/splash.yaml share/games/tobira/settings.yaml \
           share/applications/jp.kivagames.tobira.desktop share/metainfo/jp.kivagames.tobira.metainfo.xml \
           share/man/man6/tobira.6; do
    [ -e "$work/installed/$f" ] || fail "$f is not installed"
  done
  if [ "$has_icons" = ON ]; then
    for s in $sizes; do
      [ -s "$share/icons/hicolor/${s}x$s/apps/tobira.png" ] || fail "no ${s}x$s icon"
    done
  fi
  # Moved as a whole, the prefix must still work: the game finds its content from its own
  # folder, not from where it was built or installed.
  mv "$work/installed" "$work/moved"
  game=$work/moved/games/tobira
  $run "$game" --help > "$work/help.txt"
  grep -qxF "  Here: $work/moved/share/games/tobira" "$work/help.txt" ||
    fail "the moved game reads its content elsewhere: $(grep -A1 '^The content' "$work/help.txt" | tail -1)"
  printf 'state\nquit\n' | $run "$game" --headless --data-dir "$work/data" > "$work/answers.txt" 2> "$work/errors.txt" ||
    { cat "$work/errors.txt" >&2; fail "the moved game did not run"; }
  cat "$work/answers.txt"
  grep -q '"scene":"splash"' "$work/answers.txt" || fail "the moved game is not on its splash"
  [ ! -s "$work/errors.txt" ] || { cat "$work/errors.txt" >&2; fail "the moved game reported errors"; }
  # So must a folder holding the program with its content beside it.
  mkdir "$work/flat"
  cp "$game" "$work/flat/tobira"
  cp -R "$work/moved/share/games/tobira" "$work/flat/content"
  $run "$work/flat/tobira" --help | grep -qxF "  Here: $work/flat/content" ||
    fail "the game in a folder with its content reads it elsewhere"
  # The version the program gives is the one its manual page and its release notes name.
  version=$($run "$game" --version | sed -n 's/^tobira //p')
  [ -n "$version" ] || fail "--version names no version"
  grep -q "^\.TH TOBIRA 6 .*\"Tobira $version\"" "$work/moved/share/man/man6/tobira.6" ||
    fail "the manual page is not of version $version"
  grep -q "<release version=\"$version\"" "$work/moved/share/metainfo/jp.kivagames.tobira.metainfo.xml" ||
    fail "the metainfo has no release $version"
  # Every option --help names is in the manual page.
  for option in $(grep -o -- '--[a-z][a-z-]*' "$work/help.txt" | sort -u); do
    grep -qF -- "$(printf '%s' "$option" | sed 's/-/\\-/g')" "$work/moved/share/man/man6/tobira.6" ||
      fail "the manual page does not name $option"
  done
  ;;
validate)
  for tool in desktop-file-validate appstreamcli man; do
    command -v "$tool" > /dev/null || { echo "$tool is not installed (tools/install-deps.sh --test)"; exit 77; }
  done
  desktop-file-validate "$desktop" || fail "desktop-file-validate: $desktop"
  appstreamcli validate --no-net --pedantic "$metainfo" || fail "appstreamcli validate: $metainfo"
  LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l "$manual" > "$work/manual.txt" 2> "$work/manual-warnings.txt"
  [ ! -s "$work/manual-warnings.txt" ] || { cat "$work/manual-warnings.txt" >&2; fail "man warns on $manual"; }
  grep -q '^NAME' "$work/manual.txt" || fail "man rendered no NAME section"
  ;;
*) fail "unknown mode $mode" ;;
esac
echo "install test ($mode): ok"
