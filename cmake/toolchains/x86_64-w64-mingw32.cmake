# Cross-building for 64-bit Windows with Debian's MinGW-w64 (its POSIX-threads flavour, which
# std::thread needs). Libraries are looked for in the cross sysroot and in the folder
# scripts/windows.sh builds SDL2 into (ZINTRA_WINDOWS_PREFIX).
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(CMAKE_C_COMPILER x86_64-w64-mingw32-gcc-posix)
set(CMAKE_CXX_COMPILER x86_64-w64-mingw32-g++-posix)
set(CMAKE_RC_COMPILER x86_64-w64-mingw32-windres)

if(NOT ZINTRA_WINDOWS_PREFIX)
  get_filename_component(ZINTRA_WINDOWS_PREFIX
    "${CMAKE_CURRENT_LIST_DIR}/../../build/windows-deps/prefix" ABSOLUTE)
endif()
set(CMAKE_FIND_ROOT_PATH /usr/x86_64-w64-mingw32 "${ZINTRA_WINDOWS_PREFIX}")
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# pkg-config sees only the Windows libraries.
set(ENV{PKG_CONFIG_LIBDIR} "${ZINTRA_WINDOWS_PREFIX}/lib/pkgconfig")
set(ENV{PKG_CONFIG_PATH} "")

# The compiler's own runtime (libgcc, libstdc++, winpthread) goes into each executable, so only
# the SDL2 DLLs ship beside it.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")
