# Fails, naming the tests, when a test other than the tree's own checks lacks the label "threads",
# so that a test added anywhere, by any means, is not left out of the tsan preset's run.
# Run by ctest: cmake -DCTEST=... -DBUILD=... -P CheckLabels.cmake
#
# The one exception, with its reason: the tests of one program may carry, in place of "threads",
# a label that names why ThreadSanitizer cannot run them. Such a label is accepted on that
# program's tests alone, and never together with "threads".
cmake_minimum_required(VERSION 3.25)

set(exempt_label jvm)
set(exempt_program test_android)
set(exempt_reason "they run inside a Java VM, whose own races ThreadSanitizer reports from within libjvm")

# The tests that match a ctest label option, as ctest's JSON listing.
function(list_tests option label out)
  execute_process(COMMAND ${CTEST} --show-only=json-v1 ${option} ${label} WORKING_DIRECTORY ${BUILD}
                  RESULT_VARIABLE status OUTPUT_VARIABLE listing ERROR_VARIABLE errors)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "ctest could not list the tests: ${errors}")
  endif()
  set(${out} "${listing}" PARENT_SCOPE)
endfunction()

# A test of the listing: its name, the program it runs and its labels.
function(read_test listing index)
  string(JSON name GET "${listing}" tests ${index} name)
  string(JSON program ERROR_VARIABLE no_command GET "${listing}" tests ${index} command 0)
  if(no_command)
    set(program "")
  endif()
  get_filename_component(program "${program}" NAME)
  set(labels)
  string(JSON count ERROR_VARIABLE no_properties LENGTH "${listing}" tests ${index} properties)
  if(NOT no_properties AND count GREATER 0)
    math(EXPR last "${count} - 1")
    foreach(p RANGE ${last})
      string(JSON property GET "${listing}" tests ${index} properties ${p} name)
      if(property STREQUAL "LABELS")
        string(JSON values GET "${listing}" tests ${index} properties ${p} value)
        string(JSON n LENGTH "${values}")
        if(n GREATER 0)
          math(EXPR lastValue "${n} - 1")
          foreach(v RANGE ${lastValue})
            string(JSON label GET "${values}" ${v})
            list(APPEND labels ${label})
          endforeach()
        endif()
      endif()
    endforeach()
  endif()
  set(test_name "${name}" PARENT_SCOPE)
  set(test_program "${program}" PARENT_SCOPE)
  set(test_labels "${labels}" PARENT_SCOPE)
endfunction()

function(each_test listing callback)
  string(JSON count LENGTH "${listing}" tests)
  if(count GREATER 0)
    math(EXPR last "${count} - 1")
    foreach(index RANGE ${last})
      read_test("${listing}" ${index})
      cmake_language(CALL ${callback})
    endforeach()
  endif()
endfunction()

function(fault text)
  set_property(GLOBAL APPEND_STRING PROPERTY label_faults "\n  ${test_name}: ${text}")
endfunction()

# Without "threads": the tree's checks, or the exempt program's tests under the exempt label.
function(check_unlabelled)
  if(test_name MATCHES "^tree\\.")
    return()
  endif()
  if(exempt_label IN_LIST test_labels AND test_program STREQUAL exempt_program)
    return()
  endif()
  fault("without the label threads (ThreadSanitizer would never run it)")
endfunction()

# The exempt label: on the exempt program's tests alone, and never beside "threads".
function(check_exempt)
  if(NOT test_program STREQUAL exempt_program)
    fault("labelled ${exempt_label}, which only ${exempt_program}'s tests may be (${exempt_reason})")
  elseif("threads" IN_LIST test_labels)
    fault("labelled both ${exempt_label} and threads, but ${exempt_reason}")
  endif()
endfunction()

list_tests(-LE threads unlabelled)
each_test("${unlabelled}" check_unlabelled)
list_tests(-L "^${exempt_label}$" exempt)
each_test("${exempt}" check_exempt)

get_property(faults GLOBAL PROPERTY label_faults)
if(faults)
  message(FATAL_ERROR "tests labelled wrongly:${faults}")
endif()
