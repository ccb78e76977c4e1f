# Measures the integrated loudness (EBU R128) of each sound in SOUNDS (separated by ";") with
# FFMPEG and fails when one lies more than 1 LU from TARGET_LUFS, the level all the app's sounds
# are brought to. Short sounds are measured padded to 0.4 s, as the levelling measured them.
foreach(sound ${SOUNDS})
  execute_process(COMMAND ${FFMPEG} -nostdin -hide_banner -nostats -i ${sound}
      -af "apad=whole_dur=0.4,ebur128" -f null -
    RESULT_VARIABLE result ERROR_VARIABLE measure OUTPUT_QUIET)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "cannot measure ${sound}:\n${measure}")
  endif()
  # The summary at the end, not the running figures before it.
  string(FIND "${measure}" "Summary:" summary REVERSE)
  if(summary GREATER_EQUAL 0)
    string(SUBSTRING "${measure}" ${summary} -1 measure)
  endif()
  if(NOT measure MATCHES "I:[ ]+(-?[0-9.]+) LUFS")
    message(FATAL_ERROR "no integrated loudness for ${sound}:\n${measure}")
  endif()
  set(loudness ${CMAKE_MATCH_1})
  # CMake's arithmetic is whole numbers: compare in tenths of a LU.
  string(REPLACE "." "" tenths ${loudness})
  if(NOT loudness MATCHES "\\.")
    set(tenths "${loudness}0")
  endif()
  math(EXPR difference "${tenths} - (${TARGET_LUFS} * 10)")
  if(difference GREATER 10 OR difference LESS -10)
    message(FATAL_ERROR "${sound}: ${loudness} LUFS, more than 1 LU from ${TARGET_LUFS}")
  endif()
  message(STATUS "${sound}: ${loudness} LUFS")
endforeach()
