# Puts the one backup file that a run saved into DATA_DIR's documents folder at TO, so that a run on
# another data directory can restore it. Called by CTest with -DDATA_DIR= -DTO=.
file(GLOB made "${DATA_DIR}/Documents/*.wbbackup")
list(LENGTH made count)
if(NOT count EQUAL 1)
  message(FATAL_ERROR "${count} backup files in ${DATA_DIR}/Documents, expected 1: ${made}")
endif()
file(COPY_FILE ${made} ${TO})
