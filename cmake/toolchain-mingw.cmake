# Cross build for 64-bit Windows with Debian's mingw-w64 (posix threads).
# TOVELA_WINDOWS_PREFIX names the folder the Windows libraries (SDL2 and its
# family, built by scripts/windows) are installed in; pkg-config looks only
# there and always for static linking, through the wrapper installed with them.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(TOVELA_MINGW_TRIPLE x86_64-w64-mingw32)

find_program(CMAKE_C_COMPILER NAMES ${TOVELA_MINGW_TRIPLE}-gcc-posix ${TOVELA_MINGW_TRIPLE}-gcc REQUIRED)
find_program(CMAKE_CXX_COMPILER NAMES ${TOVELA_MINGW_TRIPLE}-g++-posix ${TOVELA_MINGW_TRIPLE}-g++ REQUIRED)
find_program(CMAKE_RC_COMPILER NAMES ${TOVELA_MINGW_TRIPLE}-windres REQUIRED)

# The toolchain file is read again for every try-compile: pass the prefix on.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES TOVELA_WINDOWS_PREFIX)
if(NOT TOVELA_WINDOWS_PREFIX AND DEFINED ENV{TOVELA_WINDOWS_PREFIX})
  set(TOVELA_WINDOWS_PREFIX $ENV{TOVELA_WINDOWS_PREFIX})
endif()

set(CMAKE_FIND_ROOT_PATH /usr/${TOVELA_MINGW_TRIPLE})
if(TOVELA_WINDOWS_PREFIX)
  list(APPEND CMAKE_FIND_ROOT_PATH ${TOVELA_WINDOWS_PREFIX})
  list(APPEND CMAKE_PREFIX_PATH ${TOVELA_WINDOWS_PREFIX})
  if(EXISTS ${TOVELA_WINDOWS_PREFIX}/bin/${TOVELA_MINGW_TRIPLE}-pkg-config)
    set(PKG_CONFIG_EXECUTABLE ${TOVELA_WINDOWS_PREFIX}/bin/${TOVELA_MINGW_TRIPLE}-pkg-config CACHE FILEPATH "")
  endif()
endif()
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# One .exe with only system DLLs beside it: the C and C++ runtimes and the
# threads library linked in.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")
