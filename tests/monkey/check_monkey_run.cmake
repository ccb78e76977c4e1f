# Runs the wordbloom binary's monkey with --seed SEED for EVENTS events on a fresh data directory
# under WORK_DIR and fails unless every check held. Its figures are kept in WORK_DIR/figures.txt.
# Called by CTest with -DBINARY= -DSEED= -DEVENTS= -DWORK_DIR= and -DARGS= (further options, may be empty).
# The run sees no locale settings but the ones the test gives.
include(${CMAKE_CURRENT_LIST_DIR}/../../cmake/RunLanguage.cmake)
file(REMOVE_RECURSE ${WORK_DIR})
file(MAKE_DIRECTORY ${WORK_DIR}/data)
execute_process(COMMAND ${BINARY} --headless --monkey ${EVENTS} --seed ${SEED} --data-dir ${WORK_DIR}/data ${ARGS}
  WORKING_DIRECTORY ${WORK_DIR} RESULT_VARIABLE exit_code OUTPUT_VARIABLE figures ERROR_VARIABLE errors)
file(WRITE ${WORK_DIR}/figures.txt "${figures}")
message(STATUS "${figures}")
if(NOT exit_code STREQUAL 0)
  # The log of the app comes first; the monkey's own lines say which check failed and where.
  string(REGEX MATCHALL "[^\n]*monkey: seed[^\n]*" found "${errors}")
  string(LENGTH "${errors}" length)
  if(length GREATER 6000)
    math(EXPR from "${length} - 6000")
    string(SUBSTRING "${errors}" ${from} -1 errors)
  endif()
  message(FATAL_ERROR "the monkey with --seed ${SEED} ended with ${exit_code}: ${found}\n--- the end of its log:\n"
    "${errors}")
endif()
if(NOT figures MATCHES "monkey: seed ${SEED}: ${EVENTS} events")
  message(FATAL_ERROR "the monkey with --seed ${SEED} did not play its ${EVENTS} events: ${figures}\n${errors}")
endif()
