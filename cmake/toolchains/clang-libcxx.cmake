# Debian's clang with LLVM's C++ library (libc++), the compiler family and library that
# Android's NDK builds with. C++ libraries built against libstdc++ do not link here: the
# build makes its own yaml-cpp and GoogleTest (see tools/source-deps.sh).
set(CMAKE_C_COMPILER clang)
set(CMAKE_CXX_COMPILER clang++)
set(CMAKE_CXX_FLAGS_INIT "-stdlib=libc++")
foreach(kind EXE SHARED MODULE)
  set(CMAKE_${kind}_LINKER_FLAGS_INIT "-stdlib=libc++")
endforeach()
