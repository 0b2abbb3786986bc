# QUOREL_COMMON_SOURCES: the shared front-end unit's sources with their full paths, for the
# native library and the web edition's modules alike.
set(QUOREL_COMMON_SOURCES Calculate.cpp Nearest.cpp Ways.cpp Check.cpp Json.cpp Draw.cpp)
list(TRANSFORM QUOREL_COMMON_SOURCES PREPEND ${CMAKE_CURRENT_LIST_DIR}/)
