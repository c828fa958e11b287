# 32-bit ARM Linux (armhf), as on older phones: 32-bit long and pointers, and a CPU that is
# stricter about alignment than x86.
set(TOBIRA_CROSS_TRIPLE arm-linux-gnueabihf)
set(CMAKE_SYSTEM_PROCESSOR armv7l)
set(TOBIRA_QEMU_NAME qemu-arm)
include(${CMAKE_CURRENT_LIST_DIR}/debian-cross.cmake)
