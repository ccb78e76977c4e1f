# Starts the window with no display to reach (DISPLAY, WAYLAND_DISPLAY and SDL_VIDEODRIVER unset):
# it must end at once with exit code 1 and a message that says so, not run on with no window.
# Called by CTest with -DBINARY= -DWORK_DIR=.
# The run sees no locale settings but the ones the test gives.
include(${CMAKE_CURRENT_LIST_DIR}/../../../cmake/RunLanguage.cmake)
file(REMOVE_RECURSE ${WORK_DIR})
file(MAKE_DIRECTORY ${WORK_DIR})
execute_process(COMMAND ${CMAKE_COMMAND} -E env --unset=DISPLAY --unset=WAYLAND_DISPLAY --unset=SDL_VIDEODRIVER
    ${BINARY} --data-dir ${WORK_DIR}/data
  TIMEOUT 20 RESULT_VARIABLE exit_code ERROR_VARIABLE errors OUTPUT_VARIABLE output)
if(NOT exit_code STREQUAL "1")
  message(FATAL_ERROR "exit code '${exit_code}', expected 1 at once\n${errors}")
endif()
if(NOT errors MATCHES "wordbloom: no display to open the window on")
  message(FATAL_ERROR "no message about the missing display:\n${errors}")
endif()
