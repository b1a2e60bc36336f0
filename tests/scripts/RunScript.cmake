# Runs one game script through the real binary, headless, seed 1, in a fresh data folder; the
# run's exit status is the test's (1: an expectation failed, 2: a bad line; both print why).
file(REMOVE_RECURSE ${DATA})
execute_process(COMMAND ${TINCT} --headless --seed 1 --data-dir ${DATA} --script ${SCRIPT} RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${SCRIPT} ended with status ${status}")
endif()
