# Cross-building for 64-bit ARM Linux with Debian's cross toolchain (crossbuild-essential-arm64)
# against the arm64 builds of the libraries installed beside the host's (multiarch, in
# /usr/lib/aarch64-linux-gnu). Programs built here run on this machine through qemu.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(CMAKE_LIBRARY_ARCHITECTURE aarch64-linux-gnu)
set(CMAKE_C_COMPILER aarch64-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)

# Test discovery and ctest run the arm64 test programs through the user-mode emulator. The
# dynamic loader and the arm64 libraries are where multiarch puts them, so qemu needs no
# library root of its own.
find_program(TOBIRA_QEMU_AARCH64 qemu-aarch64-static qemu-aarch64 REQUIRED)
set(CMAKE_CROSSCOMPILING_EMULATOR ${TOBIRA_QEMU_AARCH64})

# pkg-config (used by some of SDL2's dependencies) must answer for arm64, not the host.
set(ENV{PKG_CONFIG_LIBDIR} /usr/lib/aarch64-linux-gnu/pkgconfig:/usr/share/pkgconfig)
