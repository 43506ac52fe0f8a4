# Where `cmake --install` puts the program, and how `cpack` packs it.
# The install tree is deliberately small: the program, its manual page and
# its two documents.
include(GNUInstallDirs)

install(TARGETS volmi RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# Section 6: games and amusements.
install(FILES ${PROJECT_SOURCE_DIR}/doc/volmi.6 DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES ${PROJECT_SOURCE_DIR}/README.md ${PROJECT_SOURCE_DIR}/LICENSE
        DESTINATION ${CMAKE_INSTALL_DOCDIR})

set(CPACK_GENERATOR "DEB")
set(CPACK_PACKAGE_NAME "volmi")
set(CPACK_PACKAGE_VENDOR "The VOLMI authors")
set(CPACK_PACKAGE_CONTACT "The VOLMI authors")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "text-mode conversation program for the terminal")
string(JOIN "\n" CPACK_PACKAGE_DESCRIPTION
  "VOLMI greets you, asks your name and answers every sentence you type by"
  "turning its pronouns around and replying after the first keyword it finds."
  "It draws its 80 x 25 screens in colour on any terminal, runs through pipes"
  "as well, and writes the conversation to VOLMI.OUT.")
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "The VOLMI authors")
set(CPACK_DEBIAN_PACKAGE_SECTION "games")
set(CPACK_DEBIAN_PACKAGE_PRIORITY "optional")
# Depends is worked out by dpkg-shlibdeps from the libraries the program links.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)

include(CPack)
