# Building the Linux release programs against a Debian 11 system root
# (packaging/make-sysroot), so that they run on the glibc of that age and
# every later one: clang++ for the target's triple, with the root's headers,
# C library and GCC 10 runtimes (its GCC as the external toolchain, which
# keeps the host's own GCC out), and Debian's binutils for that triple.
# Set by the release presets:
#   VOLMI_SYSROOT        the root's folder
#   VOLMI_TARGET_TRIPLE  x86_64-linux-gnu, aarch64-linux-gnu or arm-linux-gnueabihf
set(CMAKE_SYSTEM_NAME Linux)
string(REGEX MATCH "^[^-]+" CMAKE_SYSTEM_PROCESSOR "${VOLMI_TARGET_TRIPLE}")
# try_compile projects see these too.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES VOLMI_SYSROOT VOLMI_TARGET_TRIPLE)

set(CMAKE_SYSROOT ${VOLMI_SYSROOT})
set(CMAKE_C_COMPILER clang)
set(CMAKE_CXX_COMPILER clang++)
set(CMAKE_C_COMPILER_TARGET ${VOLMI_TARGET_TRIPLE})
set(CMAKE_CXX_COMPILER_TARGET ${VOLMI_TARGET_TRIPLE})
set(CMAKE_C_COMPILER_EXTERNAL_TOOLCHAIN ${VOLMI_SYSROOT}/usr)
set(CMAKE_CXX_COMPILER_EXTERNAL_TOOLCHAIN ${VOLMI_SYSROOT}/usr)
# The binutils of the target's triple: the host's own strip and objdump read
# only x86 files.
foreach(tool strip objdump)
  string(TOUPPER ${tool} name)
  find_program(CMAKE_${name} ${VOLMI_TARGET_TRIPLE}-${tool} REQUIRED)
endforeach()

set(CMAKE_FIND_ROOT_PATH ${VOLMI_SYSROOT})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
