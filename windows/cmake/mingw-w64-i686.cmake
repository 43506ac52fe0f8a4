# The 32-bit x86 Windows edition (g++-mingw-w64-i686-posix).
set(CMAKE_SYSTEM_PROCESSOR x86)
set(volmiMingwTriple i686-w64-mingw32)
set(VOLMI_WINDOWS_EDITION win32)
set(VOLMI_WINDOWS_ARCHITECTURE x86)
include(${CMAKE_CURRENT_LIST_DIR}/mingw-w64.cmake)
