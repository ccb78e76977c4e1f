# A damaged key file through the real binary, as a parent meets it, on a data directory DATA_DIR
# that check_prepared_run.cmake prepared with children: the key file damaged; a run that starts
# afresh (FRESH_SCRIPT), keeping the key file and the documents in "lost-key-1" and saying so in
# the log; the key put back into that folder; a run that finds every child again
# (RESTORED_SCRIPT). Included by check_prepared_run.cmake, with -DBINARY= -DFRESH_SCRIPT=
# -DRESTORED_SCRIPT= -DWORK_DIR= (each script beside its NAME.expect).
set(key_name document-key.wb-secret)
file(READ ${DATA_DIR}/${key_name} key)
file(WRITE ${DATA_DIR}/${key_name} "${key}7")

set(run_dir ${WORK_DIR})
set(WORK_DIR ${run_dir}/fresh)
set(SCRIPT ${FRESH_SCRIPT})
string(REGEX REPLACE "\\.script$" ".expect" EXPECT ${SCRIPT})
include(${CMAKE_CURRENT_LIST_DIR}/../shell/check_shell_run.cmake)
string(FIND "${errors}" "${DATA_DIR}/lost-key-1/${key_name}" named)
if(named LESS 0)
  message(FATAL_ERROR "the log does not say where the key is kept:\n${errors}")
endif()
foreach(kept ${key_name} UserData.xml Mia.xml Leo.xml)
  if(NOT EXISTS ${DATA_DIR}/lost-key-1/${kept})
    message(FATAL_ERROR "'${kept}' is not kept in lost-key-1")
  endif()
endforeach()
file(GLOB set_aside ${DATA_DIR}/*.corrupt*)
if(set_aside)
  message(FATAL_ERROR "documents were read with the new key and set aside: ${set_aside}")
endif()

file(WRITE ${DATA_DIR}/lost-key-1/${key_name} "${key}")
set(WORK_DIR ${run_dir}/restored)
set(SCRIPT ${RESTORED_SCRIPT})
string(REGEX REPLACE "\\.script$" ".expect" EXPECT ${SCRIPT})
include(${CMAKE_CURRENT_LIST_DIR}/../shell/check_shell_run.cmake)
if(EXISTS ${DATA_DIR}/lost-key-1)
  message(FATAL_ERROR "lost-key-1 is still there after its key came back")
endif()
