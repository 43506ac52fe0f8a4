# The Windows edition's tests and package, for a WIN32 (cross) build.
#
# Tests: GoogleTest built from its source (Debian's googletest package puts
# it in /usr/src/googletest) and every test program run under Wine, which
# CTest starts through CMAKE_CROSSCOMPILING_EMULATOR. Wine keeps its
# Windows in a prefix of the build folder's own; its first start is slow, so
# a fixture boots it before any test runs.
set(VOLMI_GOOGLETEST_SOURCE /usr/src/googletest CACHE PATH "GoogleTest's source, built for the cross build's tests")
find_program(WINE_PROGRAM wine)
find_program(WINEBOOT_PROGRAM wineboot)

set(winePrerequisites FALSE)
if(EXISTS ${VOLMI_GOOGLETEST_SOURCE}/CMakeLists.txt AND WINE_PROGRAM AND WINEBOOT_PROGRAM)
  set(winePrerequisites TRUE)
endif()
if(VOLMI_BUILD_TESTS STREQUAL "AUTO")
  if(NOT winePrerequisites)
    message(STATUS "GoogleTest's source or Wine not found: the tests are left out (-DVOLMI_BUILD_TESTS=ON to require them)")
  endif()
  set(buildTests ${winePrerequisites})
elseif(VOLMI_BUILD_TESTS)
  if(NOT winePrerequisites)
    message(FATAL_ERROR "The Windows tests need GoogleTest's source in ${VOLMI_GOOGLETEST_SOURCE} and Wine")
  endif()
  set(buildTests ON)
endif()

if(buildTests)
  set(VOLMI_WINE_PREFIX ${PROJECT_BINARY_DIR}/wine-prefix)
  set(VOLMI_WINE_ENVIRONMENT WINEPREFIX=${VOLMI_WINE_PREFIX} WINEDEBUG=-all)
  # Set before any target is made: each takes it as its emulator.
  set(VOLMI_WINE_RUN ${CMAKE_COMMAND} -E env ${VOLMI_WINE_ENVIRONMENT} sh ${PROJECT_SOURCE_DIR}/windows/cmake/wine-run.sh)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${VOLMI_WINE_RUN})

  include(${PROJECT_SOURCE_DIR}/cmake/GoogleTestFromSource.cmake)

  # The prefix is booted as the tests are built: CTest lists each test
  # program's tests by running it, before any test, fixture or not, runs.
  set(bootedStamp ${VOLMI_WINE_PREFIX}.booted)
  add_custom_command(OUTPUT ${bootedStamp}
                     COMMAND ${VOLMI_WINE_RUN} wineboot -i
                     COMMAND ${CMAKE_COMMAND} -E touch ${bootedStamp}
                     COMMENT "Booting the Wine prefix for the tests")
  add_custom_target(volmi_wine_prefix ALL DEPENDS ${bootedStamp})
  set(CMAKE_GTEST_DISCOVER_TESTS_DISCOVERY_MODE PRE_TEST)

  enable_testing()
  # Should the prefix have gone since the build, the first test boots it again.
  add_test(NAME wine.prefix COMMAND ${VOLMI_WINE_RUN} wineboot -i)
  set_tests_properties(wine.prefix PROPERTIES FIXTURES_SETUP wine TIMEOUT 600)
  add_subdirectory(tests)
endif()

# The package: volmi-VERSION-win64.zip (or -win32.zip), holding volmi.exe,
# the Windows user's README (windows/README.txt; README.md is the
# repository's), the licence and the manual as plain text with CR LF line
# ends and the .txt that a double click opens: the manual rendered from doc/volmi.6, its
# Windows sections, by man-db's man at build time (the build fails without
# it: windows/cmake/RenderManual.cmake).
find_program(MAN_PROGRAM man)
set(manualText ${PROJECT_BINARY_DIR}/volmi-manual.txt)
set(renderManual ${PROJECT_SOURCE_DIR}/windows/cmake/RenderManual.cmake)
add_custom_command(OUTPUT ${manualText}
                   COMMAND ${CMAKE_COMMAND} -DMAN=${MAN_PROGRAM}
                           -DSOURCE=${VOLMI_MANUAL_PAGE} -DTARGET=${manualText}
                           -P ${renderManual}
                   DEPENDS ${VOLMI_MANUAL_PAGE} ${renderManual}
                   COMMENT "The manual as plain text")
set(windowsTexts ${manualText})
set(windowsText ${PROJECT_SOURCE_DIR}/windows/cmake/WindowsText.cmake)
foreach(pair "windows/README.txt README.txt" "LICENSE LICENSE.txt")
  separate_arguments(pair)
  list(GET pair 0 source)
  list(GET pair 1 target)
  add_custom_command(OUTPUT ${PROJECT_BINARY_DIR}/${target}
                     COMMAND ${CMAKE_COMMAND} -DSOURCE=${PROJECT_SOURCE_DIR}/${source}
                             -DTARGET=${PROJECT_BINARY_DIR}/${target} -P ${windowsText}
                     DEPENDS ${PROJECT_SOURCE_DIR}/${source} ${windowsText}
                     COMMENT "${target}, with CR LF line ends")
  list(APPEND windowsTexts ${PROJECT_BINARY_DIR}/${target})
endforeach()
add_custom_target(volmi_windows_texts ALL DEPENDS ${windowsTexts})

install(TARGETS volmi RUNTIME DESTINATION . COMPONENT program)
install(FILES ${windowsTexts} DESTINATION . COMPONENT program)

set(CPACK_GENERATOR "ZIP")
set(CPACK_PACKAGE_NAME "volmi")
set(CPACK_PACKAGE_VENDOR "The VOLMI authors")
set(CPACK_PACKAGE_FILE_NAME "volmi-${PROJECT_VERSION}-${VOLMI_WINDOWS_EDITION}")
set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY OFF)
set(CPACK_STRIP_FILES ON)
include(CPack)
