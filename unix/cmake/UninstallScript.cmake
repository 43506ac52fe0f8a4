# Run by `cmake --install` (see Install.cmake), twice:
#   before  notes which directories the install is about to create;
#   after   writes <prefix>/share/volmi/uninstall.sh, a shell script that
#           removes the files this install wrote (the script itself too) and
#           then those directories, where they are empty.
# The script carries its own list, so nothing that runs later in the build
# tree (another install, cpack, a clean) changes what it removes.
# Paths are those of the installed system: a DESTDIR is taken off.

set(destdir "$ENV{DESTDIR}")
cmake_path(SET volmiPrefix NORMALIZE "${CMAKE_INSTALL_PREFIX}")
cmake_path(APPEND volmiPrefix "${volmiUninstallScript}" OUTPUT_VARIABLE volmiScriptPath)

# A shell word holding any path: single quotes, with ' written as '\''.
function(volmi_shell_quote path out)
  string(REPLACE "'" "'\\''" quoted "${path}")
  set(${out} "'${quoted}'" PARENT_SCOPE)
endfunction()

if(volmiUninstallStep STREQUAL "before")
  set(volmiNewDirs "")
  foreach(dir IN LISTS volmiProgramDirs)
    cmake_path(ABSOLUTE_PATH dir BASE_DIRECTORY "${volmiPrefix}" NORMALIZE OUTPUT_VARIABLE path)
    string(REGEX REPLACE "(.)/$" "\\1" path "${path}")
    while(NOT EXISTS "${destdir}${path}")
      list(APPEND volmiNewDirs "${path}")
      cmake_path(GET path PARENT_PATH parent)
      if(parent STREQUAL path)
        break()
      endif()
      set(path "${parent}")
    endwhile()
  endforeach()
  # Installing again over an earlier install keeps the directories that one made.
  if(EXISTS "${destdir}${volmiScriptPath}")
    file(STRINGS "${destdir}${volmiScriptPath}" earlierDirs REGEX "^removeDir '")
    foreach(line IN LISTS earlierDirs)
      string(REGEX REPLACE "^removeDir '(.*)'$" "\\1" path "${line}")
      string(REPLACE "'\\''" "'" path "${path}")
      list(APPEND volmiNewDirs "${path}")
    endforeach()
  endif()

elseif(volmiUninstallStep STREQUAL "after")
  # Built with string(APPEND): the shell's semicolons would split a list.
  string(CONCAT content
    "#!/bin/sh\n"
    "# Removes what `cmake --install` put here for volmi ${volmiVersion}: the files that\n"
    "# install wrote, this script too, and then the directories it made, where empty.\n"
    "# Written by that install; run it with sh.\n"
    "status=0\n"
    "remove() { if [ -e \"$1\" ] || [ -L \"$1\" ]; then rm -f -- \"$1\" && echo \"removed $1\" || status=1; fi; }\n"
    "removeDir() { if [ -d \"$1\" ]; then rmdir -- \"$1\" 2>/dev/null && echo \"removed $1/\"; fi; }\n")
  set(files ${CMAKE_INSTALL_MANIFEST_FILES})
  list(APPEND files "${destdir}${volmiScriptPath}")
  list(REMOVE_DUPLICATES files)
  string(LENGTH "${destdir}" destdirLength)
  foreach(file IN LISTS files)
    string(FIND "${file}" "${destdir}" at)
    if(destdirLength GREATER 0 AND at EQUAL 0)
      string(SUBSTRING "${file}" ${destdirLength} -1 file)
    endif()
    volmi_shell_quote("${file}" word)
    string(APPEND content "remove ${word}\n")
  endforeach()
  # Deepest first: in descending order every directory comes before its parent.
  list(REMOVE_DUPLICATES volmiNewDirs)
  list(SORT volmiNewDirs ORDER DESCENDING)
  foreach(dir IN LISTS volmiNewDirs)
    volmi_shell_quote("${dir}" word)
    string(APPEND content "removeDir ${word}\n")
  endforeach()
  string(APPEND content "exit $status\n")

  message(STATUS "Installing: ${destdir}${volmiScriptPath}")
  cmake_path(GET volmiScriptPath PARENT_PATH scriptDir)
  file(MAKE_DIRECTORY "${destdir}${scriptDir}")
  file(WRITE "${destdir}${volmiScriptPath}" "${content}")
  list(APPEND CMAKE_INSTALL_MANIFEST_FILES "${destdir}${volmiScriptPath}")
endif()
