# Fails, naming the tests, when a test other than the tree's own checks lacks the label "threads",
# so that a test added anywhere, by any means, is not left out of the tsan preset's run.
# Run by ctest: cmake -DCTEST=... -DBUILD=... -P CheckLabels.cmake
execute_process(COMMAND ${CTEST} -N -LE threads WORKING_DIRECTORY ${BUILD} RESULT_VARIABLE status
                OUTPUT_VARIABLE listing ERROR_VARIABLE errors)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "ctest could not list the tests: ${errors}")
endif()
string(REGEX MATCHALL "Test +#[0-9]+: [^\n]+" lines "${listing}")
set(unlabelled)
foreach(line IN LISTS lines)
  string(REGEX REPLACE "^Test +#[0-9]+: " "" name "${line}")
  if(NOT name MATCHES "^tree\\.")
    list(APPEND unlabelled ${name})
  endif()
endforeach()
if(unlabelled)
  list(JOIN unlabelled "\n  " named)
  message(FATAL_ERROR "without the label threads (ThreadSanitizer would never run them):\n  ${named}")
endif()
