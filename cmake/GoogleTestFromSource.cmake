# GoogleTest built from its source with the program's own compiler and C++
# library (Debian's googletest package puts it in /usr/src/googletest): the
# system's libgtest is built against libstdc++, which a libc++ build cannot
# link with. Names its targets GTest::gtest and GTest::gtest_main, as
# find_package(GTest) does.
if(NOT EXISTS ${VOLMI_GOOGLETEST_SOURCE}/CMakeLists.txt)
  message(FATAL_ERROR "No GoogleTest source in ${VOLMI_GOOGLETEST_SOURCE} (Debian's package googletest puts it in /usr/src/googletest)")
endif()
set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
add_subdirectory(${VOLMI_GOOGLETEST_SOURCE} ${PROJECT_BINARY_DIR}/googletest EXCLUDE_FROM_ALL SYSTEM)
# GoogleTest's own warnings are not the program's. In a build that turns the
# GNU extensions off, GoogleTest has them back (tests/CMakeLists.txt).
foreach(library gtest gtest_main)
  target_compile_options(${library} PRIVATE -w)
  if(CMAKE_CXX_FLAGS MATCHES "-U_GNU_SOURCE")
    target_compile_options(${library} PRIVATE -D_GNU_SOURCE)
  endif()
endforeach()
