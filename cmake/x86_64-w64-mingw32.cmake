# The 64-bit Windows edition (cmake --preset windows).
set(QUOREL_MINGW x86_64-w64-mingw32)
set(QUOREL_MINGW_PROCESSOR AMD64)
include(${CMAKE_CURRENT_LIST_DIR}/mingw-w64.cmake)
