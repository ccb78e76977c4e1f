# The word list of generated backup passphrases, as C++ string literals, one a line, written to
# `output` at configure time (and again whenever the system's word list changes). A passphrase of
# five words drawn from 2,048 carries 55 bits.
set(WORDBLOOM_WORD_LIST /usr/share/dict/american-english CACHE FILEPATH
    "English word list of generated backup passphrases (Debian package wamerican)")

function(wordbloom_passphrase_words output)
  if(NOT EXISTS ${WORDBLOOM_WORD_LIST})
    message(FATAL_ERROR "no word list at ${WORDBLOOM_WORD_LIST}: install wamerican (scripts/setup.sh)")
  endif()
  set_property(DIRECTORY ${PROJECT_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${WORDBLOOM_WORD_LIST})
  # Plain words only: no capitals (names), no apostrophes, no letters beyond a-z.
  file(STRINGS ${WORDBLOOM_WORD_LIST} candidates ENCODING UTF-8 REGEX "^[a-z][a-z][a-z][a-z][a-z]?[a-z]?$")
  list(REMOVE_DUPLICATES candidates)
  list(LENGTH candidates count)
  if(count LESS 2048)
    message(FATAL_ERROR "${WORDBLOOM_WORD_LIST} has only ${count} plain words of four to six letters")
  endif()
  set(text "")
  foreach(i RANGE 2047)
    math(EXPR at "${i} * ${count} / 2048")
    list(GET candidates ${at} word)
    string(APPEND text "\"${word}\",\n")
  endforeach()
  file(CONFIGURE OUTPUT ${output} CONTENT "${text}")
endfunction()
