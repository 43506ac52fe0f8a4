# The 64-bit x86 Windows edition (g++-mingw-w64-x86-64-posix).
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(volmiMingwTriple x86_64-w64-mingw32)
set(VOLMI_WINDOWS_EDITION win64)
set(VOLMI_WINDOWS_ARCHITECTURE amd64)
include(${CMAKE_CURRENT_LIST_DIR}/mingw-w64.cmake)
