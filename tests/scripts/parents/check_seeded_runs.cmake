# Runs the wordbloom binary on SCRIPT three times: twice with --seed SEED, once with --seed
# OTHER_SEED, each in a folder of its own under WORK_DIR, and checks that
#   every run ends with exit code 0;
#   the two runs with one seed write the same trace and the same screenshots, byte for byte;
#   the run with the other seed differs in its screenshot and in the words spoken (the lines of
#   the trace with the word-cards mode's sounds).
# Called by CTest with -DBINARY= -DSCRIPT= -DWORK_DIR= -DSEED= -DOTHER_SEED= -DSHOT=.
# The run sees no locale settings but the ones the test gives.
include(${CMAKE_CURRENT_LIST_DIR}/../../../cmake/RunLanguage.cmake)
function(seeded_run name seed)
  set(dir ${WORK_DIR}/${name})
  file(REMOVE_RECURSE ${dir})
  file(MAKE_DIRECTORY ${dir})
  execute_process(COMMAND ${BINARY} --headless --script ${SCRIPT} --trace ${dir}/run.trace --seed ${seed}
    WORKING_DIRECTORY ${dir} RESULT_VARIABLE exit_code ERROR_VARIABLE errors OUTPUT_QUIET)
  if(NOT exit_code STREQUAL 0)
    message(FATAL_ERROR "the run with --seed ${seed} ended with ${exit_code}\n${errors}")
  endif()
endfunction()

function(spoken_words dir out)
  file(STRINGS ${dir}/run.trace lines REGEX "\taudio\\.oneshot\tCommonWords_Mode\t")
  set(words)
  foreach(line ${lines})
    string(REGEX REPLACE "^.*\t" "" word "${line}")
    list(APPEND words ${word})
  endforeach()
  list(LENGTH words count)
  if(count LESS 3)
    message(FATAL_ERROR "only ${count} words spoken in ${dir}: ${words}")
  endif()
  set(${out} "${words}" PARENT_SCOPE)
endfunction()

seeded_run(first ${SEED})
seeded_run(again ${SEED})
seeded_run(other ${OTHER_SEED})

file(READ ${WORK_DIR}/first/run.trace first_trace)
file(READ ${WORK_DIR}/again/run.trace again_trace)
if(NOT first_trace STREQUAL again_trace)
  message(FATAL_ERROR "two runs with --seed ${SEED} traced differently:\n${first_trace}\n---\n${again_trace}")
endif()
file(SHA256 ${WORK_DIR}/first/${SHOT} first_shot)
file(SHA256 ${WORK_DIR}/again/${SHOT} again_shot)
file(SHA256 ${WORK_DIR}/other/${SHOT} other_shot)
if(NOT first_shot STREQUAL again_shot)
  message(FATAL_ERROR "two runs with --seed ${SEED} showed different challenges (${SHOT})")
endif()
if(first_shot STREQUAL other_shot)
  message(FATAL_ERROR "--seed ${SEED} and --seed ${OTHER_SEED} showed the same challenge (${SHOT})")
endif()

spoken_words(${WORK_DIR}/first first_words)
spoken_words(${WORK_DIR}/other other_words)
if(first_words STREQUAL other_words)
  message(FATAL_ERROR "--seed ${SEED} and --seed ${OTHER_SEED} showed the cards in one order: ${first_words}")
endif()
message(STATUS "--seed ${SEED}: ${first_words}; --seed ${OTHER_SEED}: ${other_words}")
