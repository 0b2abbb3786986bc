# The Windows edition's downloads, which CPack makes in the Windows build folder (cpack -G ZIP,
# cpack -G NSIS; scripts/windows.sh makes both): a portable zip with the program, the licence
# and a short Spanish read-me, and an installer of our own (windows/NSIS.template.in) with a
# start-menu entry, the program's icon, an uninstaller and an entry in the list of installed
# programs.
set(QUOREL_PROGRAMA quorel.exe)
configure_file(${CMAKE_CURRENT_LIST_DIR}/windows/LEEME.txt.in LEEME.txt NEWLINE_STYLE CRLF)
configure_file(${PROJECT_SOURCE_DIR}/LICENSE LICENSE.txt NEWLINE_STYLE CRLF)
install(FILES ${CMAKE_BINARY_DIR}/LEEME.txt ${CMAKE_BINARY_DIR}/LICENSE.txt DESTINATION .
        COMPONENT window)

set(CPACK_GENERATOR ZIP NSIS)
set(CPACK_PACKAGE_NAME quorel)
set(CPACK_PACKAGE_VENDOR "El equipo de Quorel")
set(CPACK_PACKAGE_INSTALL_DIRECTORY Quorel)
set(CPACK_PACKAGE_INSTALL_REGISTRY_KEY Quorel)
set(CPACK_RESOURCE_FILE_LICENSE ${CMAKE_BINARY_DIR}/LICENSE.txt)
set(CPACK_NSIS_PACKAGE_NAME Quorel)
set(CPACK_NSIS_DISPLAY_NAME Quorel)
set(CPACK_NSIS_MUI_ICON ${PROJECT_SOURCE_DIR}/ui/iconos/quorel.ico)
set(CPACK_NSIS_MUI_UNIICON ${PROJECT_SOURCE_DIR}/ui/iconos/quorel.ico)
set(CPACK_NSIS_COMPRESSOR "/SOLID lzma")
set(CPACK_NSIS_URL_INFO_ABOUT ${QUOREL_HOMEPAGE})
set(CPACK_NSIS_CONTACT ${QUOREL_MAINTAINER})
set(CPACK_NSIS_UNINSTALL_NAME Desinstalar)
set(CPACK_QUOREL_PROGRAMA ${QUOREL_PROGRAMA})
if(CMAKE_SIZEOF_VOID_P EQUAL 8)
    set(CPACK_SYSTEM_NAME win64)
    set(CPACK_NSIS_INSTALL_ROOT "$PROGRAMFILES64")
    set(CPACK_NSIS_DEFINES "!define QUOREL_64_BITS")
else()
    set(CPACK_SYSTEM_NAME win32)
    set(CPACK_NSIS_INSTALL_ROOT "$PROGRAMFILES")
endif()
# Both downloads' name, also for the tests that try them (CPack itself leaves its variable
# holding the source package's name).
set(QUOREL_PAQUETE ${CPACK_PACKAGE_NAME}-${PROJECT_VERSION}-${CPACK_SYSTEM_NAME})
set(CPACK_PACKAGE_FILE_NAME ${QUOREL_PAQUETE})
list(PREPEND CPACK_MODULE_PATH ${CMAKE_CURRENT_LIST_DIR}/windows)
include(CPack)
