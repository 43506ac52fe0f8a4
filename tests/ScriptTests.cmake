# One test for each case of a script test, the cases taken from the script:
# it answers --list with its case names, one a line, and is asked at
# configure time (a change to it configures again).
#
#   add_script_cases(PREFIX SCRIPT [RUN PROGRAM...] [ARGS ARG...]
#                    [ENVIRONMENT VAR=VALUE...] [PROPERTIES NAME VALUE...])
#
# Each case is the test PREFIX.CASE, the command PROGRAM SCRIPT ARGS with
# the case name in the place of an ARG that is CASE, or after them all where
# none is. PROGRAM is bash unless given.
function(add_script_cases prefix script)
  cmake_parse_arguments(PARSE_ARGV 2 arg "" "" "RUN;ARGS;ENVIRONMENT;PROPERTIES")
  if(NOT arg_RUN)
    set(arg_RUN bash)
  endif()
  execute_process(COMMAND ${arg_RUN} ${script} --list OUTPUT_VARIABLE listed RESULT_VARIABLE status
                  ERROR_VARIABLE errors)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${script} --list: status ${status} ${errors}")
  endif()
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${script})
  string(REGEX REPLACE "\n$" "" listed "${listed}")
  string(REPLACE "\n" ";" cases "${listed}")
  if(NOT cases)
    message(FATAL_ERROR "${script} --list: no cases")
  endif()
  list(FIND arg_ARGS CASE casePlace)
  foreach(case IN LISTS cases)
    set(arguments ${arg_ARGS})
    if(casePlace EQUAL -1)
      list(APPEND arguments ${case})
    else()
      list(REMOVE_AT arguments ${casePlace})
      list(INSERT arguments ${casePlace} ${case})
    endif()
    add_test(NAME ${prefix}.${case} COMMAND ${arg_RUN} ${script} ${arguments})
    if(arg_ENVIRONMENT)
      set_tests_properties(${prefix}.${case} PROPERTIES ENVIRONMENT "${arg_ENVIRONMENT}")
    endif()
    if(arg_PROPERTIES)
      set_tests_properties(${prefix}.${case} PROPERTIES ${arg_PROPERTIES})
    endif()
  endforeach()
endfunction()
