# Cross-builds 32-bit Windows executables with Debian's MinGW-w64 compilers of the posix thread model (Qt's
# threads need it). Libraries, headers and CMake packages come only from the MinGW tree and from the folders in
# CMAKE_PREFIX_PATH (scripts/test-windows passes the ones it builds); the host's are never seen, since a host
# header or library would compile but not fit the target. Tests run under Wine.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR i686)

set(LEDGERWICK_MINGW_TRIPLE i686-w64-mingw32)
set(CMAKE_C_COMPILER ${LEDGERWICK_MINGW_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${LEDGERWICK_MINGW_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER ${LEDGERWICK_MINGW_TRIPLE}-windres)

list(APPEND CMAKE_FIND_ROOT_PATH /usr/${LEDGERWICK_MINGW_TRIPLE} ${CMAKE_PREFIX_PATH})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# pkg-config looks only at the target's packages, not at the host's .pc files.
set(pc_dirs /usr/${LEDGERWICK_MINGW_TRIPLE}/lib/pkgconfig)
foreach(prefix ${CMAKE_PREFIX_PATH})
  list(APPEND pc_dirs ${prefix}/lib/pkgconfig)
endforeach()
string(REPLACE ";" ":" pc_dirs "${pc_dirs}")
set(ENV{PKG_CONFIG_LIBDIR} "${pc_dirs}")
set(ENV{PKG_CONFIG_PATH} "")

find_program(LEDGERWICK_WINE wine)
if(LEDGERWICK_WINE)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${LEDGERWICK_WINE})
endif()
