# A FIFO in the place of each of the four data files (the list of children, the default child's
# document, the preference file and the key file): the app starts and runs the script as on a first
# start, instead of waiting for ever on the first FIFO it opens; each FIFO is kept aside as
# "<name>.corrupt" and the file is made again. Called by CTest with check_shell_run.cmake's
# variables, without DATA_DIR (the data directory is WORK_DIR.data).
# The run sees no locale settings but the ones the test gives.
include(${CMAKE_CURRENT_LIST_DIR}/../../../cmake/RunLanguage.cmake)
set(DATA_DIR ${WORK_DIR}.data)
set(data_files "UserData.xml" "Child 1.xml" "preferences.wb-store" "document-key.wb-secret")
file(REMOVE_RECURSE ${DATA_DIR})
file(MAKE_DIRECTORY ${DATA_DIR})
foreach(name IN LISTS data_files)
  execute_process(COMMAND mkfifo ${DATA_DIR}/${name} RESULT_VARIABLE made)
  if(NOT made EQUAL 0)
    message(FATAL_ERROR "cannot make a FIFO '${name}' (${made})")
  endif()
endforeach()
include(${CMAKE_CURRENT_LIST_DIR}/check_shell_run.cmake)
foreach(name IN LISTS data_files)
  if(NOT EXISTS "${DATA_DIR}/${name}.corrupt")
    message(FATAL_ERROR "the FIFO '${name}' was not kept aside:\n${errors}")
  endif()
  if(NOT EXISTS "${DATA_DIR}/${name}")
    message(FATAL_ERROR "'${name}' was not made again:\n${errors}")
  endif()
endforeach()
