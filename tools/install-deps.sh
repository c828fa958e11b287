#!/usr/bin/env bash
# Installs the Debian packages Tobira needs, if any is missing.
# Runs apt-get as root, or through sudo for anyone else.
#
#   tools/install-deps.sh           what building and playing the game need
#   tools/install-deps.sh --test    also what the tests need: GoogleTest, Google Benchmark,
#                                   clang for the fuzz targets, clang-format and clang-tidy
#                                   for tools/lint.sh, sox for the sound checks,
#                                   Xvfb, Python with PyYAML for the pictures' checks, ccache,
#                                   the validators of the installed files and dpkg-dev (the
#                                   .deb's library dependencies)
#   tools/install-deps.sh --phone   --test, and also the phone-side builds of tools/test-builds.sh:
#                                   clang with libc++, the arm64 and armhf cross toolchains with
#                                   those architectures' libraries beside the host's (multiarch),
#                                   qemu to run them, and Debian's source entries for the C++
#                                   libraries those builds make themselves
#
# Nothing is ever removed: when apt would remove a package to install these, it stops.
set -euo pipefail

packages=(
  cmake ninja-build g++ pkg-config
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev libjack-jackd2-dev libwebp-dev libzstd-dev librsvg2-dev
  libsqlite3-dev libyaml-cpp-dev nlohmann-json3-dev libicu-dev
  fonts-noto-cjk iso-flags-svg iso-codes
)

test=false phone=false
case "${1:-}" in
  "") ;;
  --test) test=true ;;
  --phone) test=true phone=true ;;
  *) echo "usage: $0 [--test | --phone]" >&2; exit 2 ;;
esac
if $test; then
  packages+=(
    libgtest-dev libgmock-dev libbenchmark-dev
    sox libsox-fmt-all xvfb python3 python3-yaml
    clang libclang-rt-dev
    clang-format clang-tidy
    ccache
    desktop-file-utils appstream man-db dpkg-dev
  )
fi
if $phone; then
  packages+=(
    clang libc++-dev libc++abi-dev dpkg-dev
    crossbuild-essential-arm64 crossbuild-essential-armhf qemu-user-static
    # arm64: the whole game, its window and every test. yaml-cpp is built from source there
    # (its -dev package is not multiarch: installing the arm64 one would remove the host's).
    libsdl2-dev:arm64 libsdl2-image-dev:arm64 libsdl2-ttf-dev:arm64 libsdl2-mixer-dev:arm64 libwebp-dev:arm64 libzstd-dev:arm64
    libicu-dev:arm64
    libjack-jackd2-dev:arm64 libsqlite3-dev:arm64 libgtest-dev:arm64 libgmock-dev:arm64
    libbenchmark-dev:arm64 libstdc++6:arm64
    # armhf (32-bit): the game without the window, and its tests.
    libsqlite3-dev:armhf libgtest-dev:armhf libgmock-dev:armhf libstdc++6:armhf
  )
fi

as_root=()
[ "$(id -u)" -eq 0 ] || as_root=(sudo)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

update=false
if $phone; then
  for arch in arm64 armhf; do
    if ! dpkg --print-foreign-architectures | grep -qx "$arch"; then
      echo "adding the $arch architecture" >&2
      "${as_root[@]}" dpkg --add-architecture "$arch"
      update=true
    fi
  done
  if ! grep -rqsE '^(deb-src |Types:.*deb-src)' /etc/apt/sources.list /etc/apt/sources.list.d/; then
    # shellcheck disable=SC1091
    codename=$(. /etc/os-release && echo "$VERSION_CODENAME")
    echo "adding Debian's source entries ($codename) for apt-get source" >&2
    printf '%s\n' "Types: deb-src" "URIs: http://deb.debian.org/debian" \
      "Suites: $codename $codename-updates" "Components: main" \
      "Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg" |
      "${as_root[@]}" tee /etc/apt/sources.list.d/tobira-debian-sources.sources >/dev/null
    update=true
  fi
fi

[ ${#missing[@]} -eq 0 ] && ! $update && exit 0
"${as_root[@]}" apt-get -o DPkg::Lock::Timeout=600 update -qq
[ ${#missing[@]} -eq 0 ] && exit 0

echo "installing: ${missing[*]}" >&2
plan=$("${as_root[@]}" apt-get -o DPkg::Lock::Timeout=600 install -s --no-install-recommends "${missing[@]}")
if grep -q '^Remv' <<<"$plan"; then
  echo "$0: apt would remove packages to install these; nothing was installed:" >&2
  grep '^Remv' <<<"$plan" >&2
  exit 1
fi
# libjack-jackd2-dev goes in the same call as the mixer, or apt picks jack1.
DEBIAN_FRONTEND=noninteractive "${as_root[@]}" apt-get -o DPkg::Lock::Timeout=600 install -y -qq \
  --no-install-recommends "${missing[@]}" >&2
