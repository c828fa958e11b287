# Cross-building for Linux on another CPU with Debian's cross toolchain (crossbuild-essential-*)
# against the foreign-architecture builds of the libraries installed beside the host's
# (multiarch: /usr/lib/<triple>). Programs built here run on this machine through qemu's
# user-mode emulator. The toolchain file of each architecture sets TOBIRA_CROSS_TRIPLE,
# CMAKE_SYSTEM_PROCESSOR and TOBIRA_QEMU_NAME, then includes this file.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_LIBRARY_ARCHITECTURE ${TOBIRA_CROSS_TRIPLE})
set(CMAKE_C_COMPILER ${TOBIRA_CROSS_TRIPLE}-gcc)
set(CMAKE_CXX_COMPILER ${TOBIRA_CROSS_TRIPLE}-g++)

# Test discovery and ctest run the test programs through the emulator. The dynamic loader
# and the libraries are where multiarch puts them, so qemu needs no library root of its own.
find_program(TOBIRA_QEMU NAMES ${TOBIRA_QEMU_NAME}-static ${TOBIRA_QEMU_NAME} REQUIRED)
set(CMAKE_CROSSCOMPILING_EMULATOR ${TOBIRA_QEMU})

# pkg-config (asked by some of SDL2's dependencies) must answer for the target, not the host.
set(ENV{PKG_CONFIG_LIBDIR} /usr/lib/${TOBIRA_CROSS_TRIPLE}/pkgconfig:/usr/share/pkgconfig)
