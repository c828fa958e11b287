#!/usr/bin/env bash
# Builds C++ libraries from Debian's own sources for a build whose compiler or C++ library
# cannot use the host's prebuilt ones (clang with libc++; another CPU architecture).
#
#   tools/source-deps.sh TOOLCHAIN_FILE PREFIX LIBRARY...
#
# LIBRARY is yaml-cpp, googletest or benchmark. yaml-cpp and benchmark come from
# `apt-get source` (a deb-src entry for the Debian mirror, which tools/install-deps.sh
# --phone adds); GoogleTest from the sources Debian ships in /usr/src/googletest. Each is
# built static with the toolchain file and installed into PREFIX; a library already built
# for the same toolchain and source is left as it is. TOBIRA_COMPILER_LAUNCHER (a CMake list,
# such as the game's own ccache launcher) compiles them through it.
set -euo pipefail

if [ $# -lt 3 ]; then
  echo "usage: $0 TOOLCHAIN_FILE PREFIX LIBRARY..." >&2
  exit 2
fi
toolchain=$(realpath "$1")
prefix=$(realpath -m "$2")
shift 2
mkdir -p "$prefix/src" "$prefix/stamps" "$prefix/logs"

# The unpacked Debian source of package $1 (downloaded on first use).
debian_source() {
  local package=$1 dir
  dir=$(find "$prefix/src" -mindepth 1 -maxdepth 1 -type d -name "$package-*" | sort | tail -n 1)
  if [ -z "$dir" ]; then
    if ! (cd "$prefix/src" && apt-get source -qq "$package" >"$prefix/logs/$package-source.log" 2>&1); then
      echo "$0: apt-get source $package failed (is a deb-src entry configured? tools/install-deps.sh --phone adds one):" >&2
      cat "$prefix/logs/$package-source.log" >&2
      exit 1
    fi
    dir=$(find "$prefix/src" -mindepth 1 -maxdepth 1 -type d -name "$package-*" | sort | tail -n 1)
  fi
  [ -f "$dir/CMakeLists.txt" ] || { echo "$0: no CMakeLists.txt in $dir" >&2; exit 1; }
  echo "$dir"
}

for library in "$@"; do
  case "$library" in
    yaml-cpp)
      source_dir=$(debian_source yaml-cpp)
      options=(-DYAML_CPP_BUILD_TESTS=OFF -DYAML_CPP_BUILD_TOOLS=OFF -DYAML_CPP_BUILD_CONTRIB=ON
               -DYAML_BUILD_SHARED_LIBS=OFF) ;;
    benchmark)
      source_dir=$(debian_source benchmark)
      # Debian's build passes the upstream version in, as there is no git history to read.
      options=(-DGIT_VERSION="${source_dir##*/benchmark-}" -DBENCHMARK_ENABLE_TESTING=OFF -DBENCHMARK_ENABLE_GTEST_TESTS=OFF
               -DBENCHMARK_ENABLE_WERROR=OFF -DBENCHMARK_INSTALL_DOCS=OFF) ;;
    googletest)
      source_dir=/usr/src/googletest
      [ -f "$source_dir/CMakeLists.txt" ] || { echo "$0: $source_dir is missing (package googletest)" >&2; exit 1; }
      options=(-DBUILD_GMOCK=ON -DINSTALL_GTEST=ON) ;;
    *)
      echo "$0: unknown library '$library' (yaml-cpp, googletest, benchmark)" >&2
      exit 2 ;;
  esac

  stamp="$prefix/stamps/$library"
  want="$toolchain $source_dir"
  [ -f "$stamp" ] && [ "$(cat "$stamp")" = "$want" ] && continue

  echo "building $library from $source_dir for $(basename "$toolchain" .cmake)" >&2
  log="$prefix/logs/$library.log"
  build="$prefix/build/$library"
  rm -rf "$build"
  launcher=()
  [ -z "${TOBIRA_COMPILER_LAUNCHER:-}" ] || launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER="$TOBIRA_COMPILER_LAUNCHER")
  if ! { cmake -S "$source_dir" -B "$build" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$toolchain" "${launcher[@]}" \
           -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_INSTALL_LIBDIR=lib \
           -DBUILD_SHARED_LIBS=OFF -DCMAKE_POSITION_INDEPENDENT_CODE=ON "${options[@]}" &&
         cmake --build "$build" -j"$(nproc)" &&
         cmake --install "$build"; } >"$log" 2>&1; then
    echo "$0: building $library failed; the last lines of $log:" >&2
    tail -n 40 "$log" >&2
    exit 1
  fi
  echo "$want" >"$stamp"
done
