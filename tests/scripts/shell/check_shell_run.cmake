# Runs the wordbloom binary on a headless script of the app and checks what it did:
#   its exit code is EXPECTED_EXIT (0 unless given);
#   the trace holds the lines of NAME.expect in that order, other lines in between allowed. Each
#   line of the file is a regular expression for one whole trace line (time, event and arguments,
#   tab-separated; write \t for a tab). A line "!REGEX" forbids any trace line matching REGEX
#   between the lines matched before and after it (up to the end when it comes last);
#   every screenshot the script names is a file afterwards.
# Called by CTest with -DBINARY= -DSCRIPT= -DEXPECT= -DWORK_DIR=, optionally -DARGS= (further
# arguments of the binary, separated by ";"), and -DDATA_DIR= for a run on a data directory prepared
# beforehand (otherwise the run makes a fresh one of its own), and -DFILES= (files copied into the
# run's folder first, for a script to drop on the window by their names).
# The run sees no locale settings but the ones the test gives.
include(${CMAKE_CURRENT_LIST_DIR}/../../../cmake/RunLanguage.cmake)
if(NOT DEFINED EXPECTED_EXIT)
  set(EXPECTED_EXIT 0)
endif()
set(data_args)
if(DEFINED DATA_DIR)
  set(data_args --data-dir ${DATA_DIR})
endif()
file(REMOVE_RECURSE ${WORK_DIR})
file(MAKE_DIRECTORY ${WORK_DIR})
if(DEFINED FILES)
  file(COPY ${FILES} DESTINATION ${WORK_DIR})
endif()
execute_process(COMMAND ${BINARY} --headless --script ${SCRIPT} --trace ${WORK_DIR}/run.trace ${data_args} ${ARGS}
  WORKING_DIRECTORY ${WORK_DIR}
  RESULT_VARIABLE exit_code ERROR_VARIABLE errors OUTPUT_VARIABLE output)
if(NOT exit_code STREQUAL EXPECTED_EXIT)
  message(FATAL_ERROR "exit code ${exit_code}, expected ${EXPECTED_EXIT}\n${errors}")
endif()

file(STRINGS ${WORK_DIR}/run.trace trace)
file(READ ${WORK_DIR}/run.trace trace_text)
file(STRINGS ${EXPECT} wanted)
list(LENGTH trace trace_count)
set(at 0)            # the first trace line not yet passed
set(forbidden "")    # patterns that may not match before the next wanted line
function(check_forbidden from to)
  foreach(pattern ${forbidden})
    set(i ${from})
    while(i LESS to)
      list(GET trace ${i} line)
      string(REPLACE "\\t" "\t" regex "${pattern}")
      if(line MATCHES "^${regex}$")
        message(FATAL_ERROR "trace line ${i} '${line}' matches the forbidden '${pattern}'\n${trace_text}")
      endif()
      math(EXPR i "${i} + 1")
    endwhile()
  endforeach()
endfunction()

foreach(entry ${wanted})
  if(entry MATCHES "^#" OR entry STREQUAL "")
    continue()
  endif()
  if(entry MATCHES "^!(.*)$")
    list(APPEND forbidden "${CMAKE_MATCH_1}")
    continue()
  endif()
  string(REPLACE "\\t" "\t" regex "${entry}")
  set(found -1)
  set(i ${at})
  while(i LESS trace_count)
    list(GET trace ${i} line)
    if(line MATCHES "^${regex}$")
      set(found ${i})
      break()
    endif()
    math(EXPR i "${i} + 1")
  endwhile()
  if(found LESS 0)
    message(FATAL_ERROR "no trace line after line ${at} matches '${entry}':\n${trace_text}")
  endif()
  check_forbidden(${at} ${found})
  set(forbidden "")
  math(EXPR at "${found} + 1")
endforeach()
check_forbidden(${at} ${trace_count})

include(${CMAKE_CURRENT_LIST_DIR}/../../../cmake/CheckScreenshots.cmake)
wordbloom_check_screenshots(${SCRIPT} ${WORK_DIR})
