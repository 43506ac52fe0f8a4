# Renders the manual page as plain text with CR LF line ends, for Windows:
# man (or groff) laid out at 80 columns, without bold, underlining or
# hyphenation at line ends, with the page's Windows sections (the number
# register WN set to 1) in place of its Unix ones. Without either tool the
# page's own source is kept, which is text too, its Unix blocks left out.
#   cmake -DMAN=... -DGROFF=... -DSOURCE=doc/volmi.6 -DTARGET=volmi-manual.txt -P RenderManual.cmake
set(text "")
if(MAN)
  execute_process(COMMAND ${CMAKE_COMMAND} -E env MANWIDTH=80 MAN_KEEP_FORMATTING= LC_ALL=C.UTF-8
                          MANROFFOPT=-rWN=1
                          ${MAN} --nh --nj -E UTF-8 -l ${SOURCE}
                  OUTPUT_VARIABLE text RESULT_VARIABLE status ERROR_QUIET)
  if(NOT status EQUAL 0)
    set(text "")
  endif()
endif()
if(text STREQUAL "" AND GROFF)
  execute_process(COMMAND ${GROFF} -man -Tutf8 -P-cbou -rLL=80n -rHY=0 -rWN=1 ${SOURCE}
                  OUTPUT_VARIABLE text RESULT_VARIABLE status ERROR_QUIET)
  if(NOT status EQUAL 0)
    set(text "")
  endif()
endif()
if(text STREQUAL "")
  # Each edition's blocks open with a line of their own and close with ".\}".
  file(STRINGS ${SOURCE} lines)
  set(inUnixBlock FALSE)
  foreach(line IN LISTS lines)
    if(line MATCHES "^\\.if !\\\\n\\(WN")
      set(inUnixBlock TRUE)
    elseif(inUnixBlock AND line MATCHES "^\\.\\\\}")
      set(inUnixBlock FALSE)
    elseif(NOT inUnixBlock AND NOT line MATCHES "^\\.if \\\\n\\(WN" AND NOT line MATCHES "^\\.\\\\}")
      string(APPEND text "${line}\n")
    endif()
  endforeach()
endif()
# Backspace overstrikes (bold, underlining) go, should any remain.
string(ASCII 8 backspace)
string(REGEX REPLACE ".${backspace}" "" text "${text}")
string(REPLACE "\r\n" "\n" text "${text}")
string(REPLACE "\n" "\r\n" text "${text}")
file(WRITE ${TARGET} "${text}")
