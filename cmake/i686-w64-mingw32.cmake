# The 32-bit Windows edition (cmake --preset windows-i686), as the original program was.
set(QUOREL_MINGW i686-w64-mingw32)
set(QUOREL_MINGW_PROCESSOR X86)
include(${CMAKE_CURRENT_LIST_DIR}/mingw-w64.cmake)
