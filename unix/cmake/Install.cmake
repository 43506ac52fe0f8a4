# Where `cmake --install` puts the program, and how `cpack` packs it.
#
# Two install sets, as install components:
#   program  what `cmake --install build` installs: the program in bin/, its
#            manual page, this README and the licence, and an uninstall
#            script written by that install (share/volmi/uninstall.sh);
#   deb      what the Debian package holds, laid out as Debian wants a game:
#            /usr/games/volmi, the manual page compressed, the copyright
#            file and changelog. Only cpack installs it (EXCLUDE_FROM_ALL).
include(GNUInstallDirs)

set(VOLMI_PACKAGE_MAINTAINER "The VOLMI authors <maintainers@users.noreply.c-seed-5334c2ba.example>"
    CACHE STRING "Maintainer field of the Debian package: a name and an address")

# --- program -----------------------------------------------------------------
# The uninstall script lists what this install writes; it notes first which
# of the directories it writes into do not exist yet, so that it can take
# away those it makes and no other.
set(uninstallSteps ${PROJECT_SOURCE_DIR}/unix/cmake/UninstallScript.cmake)
set(programDirs ${CMAKE_INSTALL_BINDIR} ${CMAKE_INSTALL_MANDIR}/man6 ${CMAKE_INSTALL_DOCDIR}
                ${CMAKE_INSTALL_DATADIR}/volmi)
install(CODE "set(volmiProgramDirs \"${programDirs}\")
set(volmiUninstallScript \"${CMAKE_INSTALL_DATADIR}/volmi/uninstall.sh\")
set(volmiVersion \"${PROJECT_VERSION}\")
set(volmiUninstallStep before)
include(\"${uninstallSteps}\")" COMPONENT program)

install(TARGETS volmi RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT program)
# Section 6: games and amusements.
install(FILES ${VOLMI_MANUAL_PAGE} DESTINATION ${CMAKE_INSTALL_MANDIR}/man6
        COMPONENT program)
install(FILES ${PROJECT_SOURCE_DIR}/README.md ${PROJECT_SOURCE_DIR}/LICENSE
        DESTINATION ${CMAKE_INSTALL_DOCDIR} COMPONENT program)

install(CODE "set(volmiUninstallStep after)
include(\"${uninstallSteps}\")" COMPONENT program)

# --- deb -----------------------------------------------------------------------
# Debian wants documentation compressed with gzip -9 and no time stamp (-n),
# so that the same sources make the same package.
set(packagingDir ${PROJECT_BINARY_DIR}/packaging)
file(MAKE_DIRECTORY ${packagingDir})
configure_file(${PROJECT_SOURCE_DIR}/packaging/changelog.in ${packagingDir}/changelog @ONLY)
function(volmi_gzip source target)
  execute_process(COMMAND gzip -9 -n -c ${source} OUTPUT_FILE ${target} RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "gzip failed on ${source}")
  endif()
endfunction()
volmi_gzip(${VOLMI_MANUAL_PAGE} ${packagingDir}/volmi.6.gz)
volmi_gzip(${packagingDir}/changelog ${packagingDir}/changelog.gz)

install(TARGETS volmi RUNTIME DESTINATION games COMPONENT deb EXCLUDE_FROM_ALL)
install(FILES ${packagingDir}/volmi.6.gz DESTINATION share/man/man6 COMPONENT deb EXCLUDE_FROM_ALL)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/copyright ${packagingDir}/changelog.gz
              ${PROJECT_SOURCE_DIR}/README.md
        DESTINATION share/doc/volmi COMPONENT deb EXCLUDE_FROM_ALL)

set(CPACK_GENERATOR "DEB")
# Only the deb set goes into the package; cpack's own install then writes
# install_manifest_deb.txt and leaves build/install_manifest.txt alone.
set(CPACK_INSTALL_CMAKE_PROJECTS "${PROJECT_BINARY_DIR};${PROJECT_NAME};deb;/")
set(CPACK_PACKAGING_INSTALL_PREFIX "/usr")
set(CPACK_PACKAGE_NAME "volmi")
set(CPACK_PACKAGE_VENDOR "The VOLMI authors")
set(CPACK_PACKAGE_CONTACT "${VOLMI_PACKAGE_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "text-mode conversation program for the terminal")
string(JOIN "\n" CPACK_PACKAGE_DESCRIPTION
  "VOLMI greets you, asks your name and answers every sentence you type by"
  "turning its pronouns around and replying after the first keyword it finds."
  "It draws its 80 x 25 screens in colour on any terminal, runs through pipes"
  "as well, and writes the conversation to VOLMI.OUT.")
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${VOLMI_PACKAGE_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION "games")
set(CPACK_DEBIAN_PACKAGE_PRIORITY "optional")
if(VOLMI_SYSROOT)
  # A release program built against a system root (unix/cmake/linux-sysroot.cmake),
  # for the root's architecture: packaging/release works Depends out with
  # dpkg-shlibdeps from the root's own libraries and hands it to cpack.
  set(CPACK_DEBIAN_PACKAGE_ARCHITECTURE ${VOLMI_DEBIAN_ARCHITECTURE})
else()
  # Depends is worked out by dpkg-shlibdeps from the libraries the program links.
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
endif()

include(CPack)
