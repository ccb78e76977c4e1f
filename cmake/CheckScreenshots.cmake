# For the script checkers (run with cmake -P): fails unless every `screenshot FILE` line of SCRIPT
# left its file in WORK_DIR.
function(wordbloom_check_screenshots script work_dir)
  file(STRINGS ${script} shots REGEX "^[ \t]*screenshot[ \t]")
  foreach(line ${shots})
    string(REGEX REPLACE "^[ \t]*screenshot[ \t]+" "" shot "${line}")
    if(NOT EXISTS ${work_dir}/${shot})
      message(FATAL_ERROR "no screenshot ${shot} was written")
    endif()
  endforeach()
endfunction()
