# Renders the manual page as plain text with CR LF line ends, for Windows:
# man-db's man (which lays the page out with groff-base's nroff) at 80
# columns, without bold, underlining or hyphenation at line ends, with the
# page's Windows sections (the number register WN set to 1) in place of its
# Unix ones. man is the one renderer: another lays the page out differently,
# so without it the build fails rather than ship other bytes or the source.
#   cmake -DMAN=... -DSOURCE=doc/volmi.6 -DTARGET=volmi-manual.txt -P RenderManual.cmake
if(NOT MAN)
  message(FATAL_ERROR "The Windows manual is rendered by man: install man-db and groff-base "
                      "(apt-get install man-db groff-base), then configure again")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E env MANWIDTH=80 MAN_KEEP_FORMATTING= LC_ALL=C.UTF-8
                        MANROFFOPT=-rWN=1
                        ${MAN} --nh --nj -E UTF-8 -l ${SOURCE}
                OUTPUT_VARIABLE text ERROR_VARIABLE errors RESULT_VARIABLE status)
if(NOT status EQUAL 0 OR text STREQUAL "")
  message(FATAL_ERROR "man could not render ${SOURCE} (status ${status}): ${errors}")
endif()
# Backspace overstrikes (bold, underlining) go, should any remain.
string(ASCII 8 backspace)
string(REGEX REPLACE ".${backspace}" "" text "${text}")
string(REPLACE "\r\n" "\n" text "${text}")
string(REPLACE "\n" "\r\n" text "${text}")
file(WRITE ${TARGET} "${text}")
