# Cross-building the Windows console edition on Debian with mingw-w64 (the
# posix thread model of g++-mingw-w64-*-posix), for the machine that the
# toolchain file including this one names:
#   volmiMingwTriple               x86_64-w64-mingw32 or i686-w64-mingw32
#   VOLMI_WINDOWS_EDITION          win64 or win32, the zip's name
#   VOLMI_WINDOWS_ARCHITECTURE     amd64 or x86, the manifest's processorArchitecture
# The program comes out statically linked, so it needs none of the
# compiler's DLLs on Windows.
set(CMAKE_SYSTEM_NAME Windows)

set(CMAKE_C_COMPILER ${volmiMingwTriple}-gcc-posix)
set(CMAKE_CXX_COMPILER ${volmiMingwTriple}-g++-posix)
set(CMAKE_RC_COMPILER ${volmiMingwTriple}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${volmiMingwTriple})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# --no-insert-timestamp: the PE header carries no link time, so that the same
# sources make the same volmi.exe.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++ -Wl,--no-insert-timestamp")
