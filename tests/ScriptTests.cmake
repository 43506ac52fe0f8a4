# One test for each case of a script test, the cases taken from the script:
# it answers --list with its case names, one a line, and is asked at
# configure time (a change to it configures again).
#
#   add_script_cases(PREFIX SCRIPT [RUN PROGRAM...] [ARGS ARG...] [SPLIT_AT_DOTS]
#                    [EXCLUDE REGEX] [ENVIRONMENT VAR=VALUE...] [PROPERTIES NAME VALUE...])
#
# Each case is the test PREFIX.CASE, the command PROGRAM SCRIPT ARGS with
# the case name in the place of an ARG that is CASE, or after them all where
# none is; with SPLIT_AT_DOTS a case pipe.fifo_transcript is the two
# arguments pipe and fifo_transcript. PROGRAM is bash unless given. A case
# that EXCLUDE matches is left out (the terminal's cases without tmux).
function(add_script_cases prefix script)
  cmake_parse_arguments(PARSE_ARGV 2 arg "SPLIT_AT_DOTS" "EXCLUDE" "RUN;ARGS;ENVIRONMENT;PROPERTIES")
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
  if(arg_EXCLUDE)
    list(FILTER cases EXCLUDE REGEX "${arg_EXCLUDE}")
  endif()
  list(FIND arg_ARGS CASE casePlace)
  foreach(case IN LISTS cases)
    set(caseArguments ${case})
    if(arg_SPLIT_AT_DOTS)
      string(REPLACE "." ";" caseArguments "${case}")
    endif()
    set(arguments ${arg_ARGS})
    if(casePlace EQUAL -1)
      list(APPEND arguments ${caseArguments})
    else()
      list(REMOVE_AT arguments ${casePlace})
      list(INSERT arguments ${casePlace} ${caseArguments})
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
