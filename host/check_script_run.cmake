# Runs the wordbloom binary on a headless script and checks what it did:
#   its exit code is EXPECTED_EXIT;
#   if EXPECTED_DIR/NAME.trace exists, the trace equals it line for line;
#   if EXPECTED_DIR/NAME.stderr exists, standard error ends with its text (<script> stands for
#   the script's path);
#   every screenshot the script names is a file afterwards.
# Called by CTest with -DBINARY= -DSCRIPT= -DEXPECTED_EXIT= -DEXPECTED_DIR= -DNAME= -DWORK_DIR=, and
# optionally -DARGS= (further arguments of the binary, separated by ";").
# The run sees no locale settings but the ones the test gives.
include(${CMAKE_CURRENT_LIST_DIR}/../cmake/RunLanguage.cmake)
file(REMOVE_RECURSE ${WORK_DIR})
file(MAKE_DIRECTORY ${WORK_DIR})
execute_process(COMMAND ${BINARY} --headless --script ${SCRIPT} --trace ${WORK_DIR}/run.trace ${ARGS}
  WORKING_DIRECTORY ${WORK_DIR}
  RESULT_VARIABLE exit_code ERROR_VARIABLE errors OUTPUT_VARIABLE output)
if(NOT exit_code STREQUAL EXPECTED_EXIT)
  message(FATAL_ERROR "exit code ${exit_code}, expected ${EXPECTED_EXIT}\n${errors}")
endif()

set(expected_trace ${EXPECTED_DIR}/${NAME}.trace)
if(EXISTS ${expected_trace})
  file(READ ${expected_trace} want)
  file(READ ${WORK_DIR}/run.trace got)
  if(NOT want STREQUAL got)
    message(FATAL_ERROR "the trace differs from ${expected_trace}:\n${got}")
  endif()
endif()

set(expected_errors ${EXPECTED_DIR}/${NAME}.stderr)
if(EXISTS ${expected_errors})
  file(READ ${expected_errors} want)
  string(REPLACE "<script>" "${SCRIPT}" want "${want}")
  string(LENGTH "${want}" want_length)
  string(LENGTH "${errors}" got_length)
  set(tail "")
  if(got_length GREATER_EQUAL want_length)
    math(EXPR start "${got_length} - ${want_length}")
    string(SUBSTRING "${errors}" ${start} -1 tail)
  endif()
  if(NOT tail STREQUAL want)
    message(FATAL_ERROR "standard error does not end with the text of ${expected_errors}:\n${errors}")
  endif()
endif()

include(${CMAKE_CURRENT_LIST_DIR}/../cmake/CheckScreenshots.cmake)
wordbloom_check_screenshots(${SCRIPT} ${WORK_DIR})
