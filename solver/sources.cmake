# QUOREL_SOLVER_SOURCES: the search's sources as solver/sources.txt lists them, with their full
# paths, for every build of the solver (the native libraries and the web edition's modules).
set(quorel_solver_list ${CMAKE_CURRENT_LIST_DIR}/sources.txt)
file(STRINGS ${quorel_solver_list} QUOREL_SOLVER_SOURCES REGEX "^[^#]")
list(TRANSFORM QUOREL_SOLVER_SOURCES PREPEND ${CMAKE_CURRENT_LIST_DIR}/)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${quorel_solver_list})
