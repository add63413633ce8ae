# Cross-compiles for Windows with Debian's MinGW-w64.
set(MINGW_PROCESSOR i686 CACHE STRING "i686 for 32-bit Windows, x86_64 for 64-bit")
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES MINGW_PROCESSOR)

set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR ${MINGW_PROCESSOR})

set(mingw_triple ${MINGW_PROCESSOR}-w64-mingw32)
set(CMAKE_C_COMPILER ${mingw_triple}-gcc-posix)
set(CMAKE_CXX_COMPILER ${mingw_triple}-g++-posix)
set(CMAKE_RC_COMPILER ${mingw_triple}-windres)

if(MINGW_PROCESSOR STREQUAL i686)
    # The x87 unit would round differently from the 64-bit build, and so write other fonts.
    set(CMAKE_C_FLAGS_INIT "-msse2 -mfpmath=sse")
    set(CMAKE_CXX_FLAGS_INIT "-msse2 -mfpmath=sse")
endif()

list(APPEND CMAKE_FIND_ROOT_PATH /usr/${mingw_triple})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)

# scripts/wine chooses the loader and names it in $WINE.
set(CMAKE_CROSSCOMPILING_EMULATOR sh -c "exec \"\${WINE:-wine}\" \"$@\"" wine)
