# Prepares a data directory through the profile store (PREPARE: the preparing program, STEPS: its
# steps separated by ";"), then runs the script on it with CHECK (a play or shell run checker).
# Called by CTest with -DPREPARE= -DRESOURCES= -DSTEPS= -DCHECK= and the checker's own variables.
# The run sees no locale settings but the ones the test gives.
include(${CMAKE_CURRENT_LIST_DIR}/../../../cmake/RunLanguage.cmake)
set(DATA_DIR ${WORK_DIR}.data)
file(REMOVE_RECURSE ${DATA_DIR})
execute_process(COMMAND ${PREPARE} ${DATA_DIR} ${RESOURCES} ${STEPS} RESULT_VARIABLE prepared ERROR_VARIABLE errors)
if(NOT prepared EQUAL 0)
  message(FATAL_ERROR "preparing the data directory failed (${prepared}): ${errors}")
endif()
include(${CHECK})
