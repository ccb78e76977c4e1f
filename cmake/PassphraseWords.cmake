# The word list of generated backup passphrases, as C++ string literals, one a line, written to
# `output` at configure time (and again whenever the system's word list or the excluded words
# change). A passphrase of five words drawn from 2,048 carries 55 bits.
set(WORDBLOOM_WORD_LIST /usr/share/dict/american-english CACHE FILEPATH
    "English word list of generated backup passphrases (Debian package wamerican)")
# Words a passphrase must not hold, since parents write it down and read it out near children.
set(WORDBLOOM_PASSPHRASE_EXCLUDED_WORDS ${CMAKE_CURRENT_LIST_DIR}/passphrase-excluded-words.txt)

function(wordbloom_passphrase_words output)
  if(NOT EXISTS ${WORDBLOOM_WORD_LIST})
    message(FATAL_ERROR "no word list at ${WORDBLOOM_WORD_LIST}: install wamerican (scripts/setup.sh)")
  endif()
  set_property(DIRECTORY ${PROJECT_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${WORDBLOOM_WORD_LIST}
                                                                                     ${WORDBLOOM_PASSPHRASE_EXCLUDED_WORDS})
  # Plain words only: no capitals (names), no apostrophes, no letters beyond a-z.
  file(STRINGS ${WORDBLOOM_WORD_LIST} candidates ENCODING UTF-8 REGEX "^[a-z][a-z][a-z][a-z][a-z]?[a-z]?$")
  list(REMOVE_DUPLICATES candidates)
  file(STRINGS ${WORDBLOOM_PASSPHRASE_EXCLUDED_WORDS} excluded REGEX "^[a-z]+$")
  list(LENGTH candidates count)
  list(LENGTH excluded excluded_count)
  math(EXPR usable "${count} - ${excluded_count}")
  if(usable LESS 4096)
    message(FATAL_ERROR "${WORDBLOOM_WORD_LIST} has only ${usable} plain words of four to six letters that are not excluded")
  endif()
  # Evenly spaced through the list; an excluded word (or one taken already) gives its place to the
  # next word after it, so that excluding a word changes only its own place in the list.
  set(text "")
  set(last -1)
  foreach(i RANGE 2047)
    math(EXPR at "${i} * ${count} / 2048")
    if(at LESS_EQUAL last)
      math(EXPR at "${last} + 1")
    endif()
    while(TRUE)
      if(at GREATER_EQUAL count)
        message(FATAL_ERROR "${WORDBLOOM_PASSPHRASE_EXCLUDED_WORDS} excludes too many words at the end of the list")
      endif()
      list(GET candidates ${at} word)
      if(NOT word IN_LIST excluded)
        break()
      endif()
      math(EXPR at "${at} + 1")
    endwhile()
    set(last ${at})
    string(APPEND text "\"${word}\",\n")
  endforeach()
  file(CONFIGURE OUTPUT ${output} CONTENT "${text}")
endfunction()
