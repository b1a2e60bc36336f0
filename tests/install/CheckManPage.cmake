# The man page says what the README's option table says, and the table names exactly the options
# the program's --help lists: a new option in the program without a README row (or the reverse)
# fails here, and the man page, made from the table, follows the README. The page also renders
# without a warning from man, and every option reads in the rendered text as it is typed.
#   cmake -DTINCT=<binary> -DREADME=<README.md> -DPAGE=<tinct.6> -DMAN=<man> -P CheckManPage.cmake
cmake_minimum_required(VERSION 3.25)

set(faults "")

# The options that start lines of `text` after `indent`, in order.
function(options_starting_lines text indent out)
  string(REPLACE "\n" ";" lines "${text}")
  set(found "")
  foreach(line IN LISTS lines)
    if(line MATCHES "^${indent}(--[a-z-]+)")
      list(APPEND found "${CMAKE_MATCH_1}")
    endif()
  endforeach()
  set(${out} "${found}" PARENT_SCOPE)
endfunction()

file(STRINGS ${README} lines ENCODING UTF-8)
set(section "")
set(table "")
foreach(line IN LISTS lines)
  if(line MATCHES "^## (.*)$")
    set(section "${CMAKE_MATCH_1}")
  elseif(section STREQUAL "Command line" AND line MATCHES "^\\| `(-[^` ]+)[^`]*` \\|")
    list(APPEND table "${CMAKE_MATCH_1}")
  endif()
endforeach()

execute_process(COMMAND ${TINCT} --help RESULT_VARIABLE status OUTPUT_VARIABLE help ERROR_VARIABLE help)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${TINCT} --help ended with ${status}: ${help}")
endif()
options_starting_lines("${help}" "  " listed)

if(table STREQUAL "")
  string(APPEND faults "${README}: no option table under '## Command line'\n")
endif()
foreach(option IN LISTS listed)
  if(NOT option IN_LIST table)
    string(APPEND faults "--help lists ${option}, the README's option table does not\n")
  endif()
endforeach()
foreach(option IN LISTS table)
  if(NOT option IN_LIST listed)
    string(APPEND faults "the README's option table has ${option}, --help does not list it\n")
  endif()
endforeach()

# The page as a reader sees it: man's own warnings (bad requests, escapes) are faults.
execute_process(COMMAND ${MAN} --warnings -E UTF-8 -l -Tutf8 ${PAGE} RESULT_VARIABLE status OUTPUT_QUIET
                ERROR_VARIABLE warnings)
if(NOT status EQUAL 0 OR NOT warnings STREQUAL "")
  string(APPEND faults "man -l ${PAGE}: ${warnings}\n")
endif()
set(ENV{MANWIDTH} 200)
execute_process(COMMAND ${MAN} -E ascii -l ${PAGE} RESULT_VARIABLE status OUTPUT_VARIABLE rendered
                ERROR_VARIABLE rendered)
# Every option of the table starts an entry of the page's OPTIONS, in the table's order.
string(REGEX REPLACE ".*\nOPTIONS\n" "" options_part "${rendered}")
string(REGEX REPLACE "\nFILES\n.*" "" options_part "${options_part}")
options_starting_lines("${options_part}" "       " entries)
if(NOT entries STREQUAL table)
  string(APPEND faults "the man page's options are '${entries}', the README's '${table}'\n")
endif()

if(NOT faults STREQUAL "")
  message(FATAL_ERROR "${faults}")
endif()
