# Cross-building for Windows with Debian's mingw-w64, included by the toolchain file of each
# target (x86_64-w64-mingw32.cmake, i686-w64-mingw32.cmake), which sets QUOREL_MINGW first.
# The -posix compilers: the default win32 thread model has no std::thread.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR ${QUOREL_MINGW_PROCESSOR})

set(CMAKE_C_COMPILER ${QUOREL_MINGW}-gcc-posix)
set(CMAKE_CXX_COMPILER ${QUOREL_MINGW}-g++-posix)
set(CMAKE_RC_COMPILER ${QUOREL_MINGW}-windres)

# Libraries and headers of the target only; programs (wine, makensis) of the machine.
set(CMAKE_FIND_ROOT_PATH /usr/${QUOREL_MINGW})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# One program that needs nothing beside it (the C++ runtime and the threads linked in), with
# no symbols.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -s")
