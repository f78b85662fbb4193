# Cross build for 64-bit Windows with Debian's MinGW-w64 (g++-mingw-w64-x86-64-posix).
# The programs are linked statically, so they run under Wine without copying DLLs;
# with Wine installed, ctest runs them in a Wine prefix of the build's own, headless.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(CMAKE_C_COMPILER x86_64-w64-mingw32-gcc-posix)
set(CMAKE_CXX_COMPILER x86_64-w64-mingw32-g++-posix)
set(CMAKE_RC_COMPILER x86_64-w64-mingw32-windres)

set(CMAKE_FIND_ROOT_PATH /usr/x86_64-w64-mingw32)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

set(CMAKE_EXE_LINKER_FLAGS_INIT -static)

# Debian's wine64 package keeps its programs out of PATH.
find_program(QK7_WINE NAMES wine64 wine PATHS /usr/lib/wine)
find_program(QK7_WINESERVER NAMES wineserver PATHS /usr/lib/wine)
if(QK7_WINE AND QK7_WINESERVER)
    set(QK7_WINEPREFIX ${CMAKE_BINARY_DIR}/wineprefix)
    # A Western system (ANSI code page 1252), no display (Qt's offscreen platform), no
    # debug chatter, no offer to install Mono or Gecko.
    set(QK7_WINE_ENVIRONMENT
        WINEPREFIX=${QK7_WINEPREFIX}
        LC_ALL=C.UTF-8
        WINEDEBUG=-all
        WINEDLLOVERRIDES=mscoree,mshtml=
        DISPLAY=
        QT_QPA_PLATFORM=offscreen)
    set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_COMMAND} -E env ${QK7_WINE_ENVIRONMENT} ${QK7_WINE})
endif()
