# Renders the manual page as plain text with CR LF line ends, for Windows:
# man (or groff) laid out at 80 columns, without bold, underlining or
# hyphenation at line ends. Without either tool the page's own source is
# kept, which is text too.
#   cmake -DMAN=... -DGROFF=... -DSOURCE=doc/volmi.6 -DTARGET=volmi-manual.txt -P RenderManual.cmake
set(text "")
if(MAN)
  execute_process(COMMAND ${CMAKE_COMMAND} -E env MANWIDTH=80 MAN_KEEP_FORMATTING= LC_ALL=C.UTF-8
                          ${MAN} --nh --nj -E UTF-8 -l ${SOURCE}
                  OUTPUT_VARIABLE text RESULT_VARIABLE status ERROR_QUIET)
  if(NOT status EQUAL 0)
    set(text "")
  endif()
endif()
if(text STREQUAL "" AND GROFF)
  execute_process(COMMAND ${GROFF} -man -Tutf8 -P-cbou -rLL=80n -rHY=0 ${SOURCE}
                  OUTPUT_VARIABLE text RESULT_VARIABLE status ERROR_QUIET)
  if(NOT status EQUAL 0)
    set(text "")
  endif()
endif()
if(text STREQUAL "")
  file(READ ${SOURCE} text)
endif()
# Backspace overstrikes (bold, underlining) go, should any remain.
string(ASCII 8 backspace)
string(REGEX REPLACE ".${backspace}" "" text "${text}")
string(REPLACE "\r\n" "\n" text "${text}")
string(REPLACE "\n" "\r\n" text "${text}")
file(WRITE ${TARGET} "${text}")
