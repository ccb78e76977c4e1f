# The content build refuses a word table whose words the card's font cannot draw, or that holds a
# letter in decomposed form, naming the line; a table without either passes. Runs TOOL (the
# categories_xml tool) on small tables written into WORK_DIR, with the real category names
# (NAMES) and fonts (WORD_FONT, TITLE_FONT).
file(REMOVE_RECURSE ${WORK_DIR})
file(MAKE_DIRECTORY ${WORK_DIR})
set(categories "Common Words;Wild Animals;Birds;Domestic Animals;Fruits;Vegetables;Flowers;Toys;Vehicles;Number")

# A table of one word per category in English and Portuguese, with WORD as the Portuguese of the
# fruit (line 6).
function(write_table file word)
  set(text "category\tword\tcodepoints\tpt-BR\n")
  set(n 0)
  foreach(category ${categories})
    math(EXPR n "${n} + 1")
    if(category STREQUAL "Fruits")
      string(APPEND text "${category}\tApple\t1F34E\t${word}\n")
    else()
      string(APPEND text "${category}\tWord${n}\t1F600\tPalavra\n")
    endif()
  endforeach()
  file(WRITE ${WORK_DIR}/${file} "${text}")
endfunction()

function(expect_run file expected_exit expected_message)
  file(MAKE_DIRECTORY ${WORK_DIR}/${file}.out)
  execute_process(COMMAND ${TOOL} ${WORK_DIR}/${file} ${NAMES} ${WORK_DIR}/${file}.out/Categories.xml
      ${WORK_DIR}/${file}.out ${WORD_FONT} ${TITLE_FONT}
    RESULT_VARIABLE exit_code ERROR_VARIABLE errors)
  if(NOT exit_code STREQUAL expected_exit)
    message(FATAL_ERROR "${file}: exit code ${exit_code}, expected ${expected_exit}\n${errors}")
  endif()
  string(FIND "${errors}" "${expected_message}" at)
  if(at LESS 0)
    message(FATAL_ERROR "${file}: expected \"${expected_message}\" in the message, found:\n${errors}")
  endif()
  message(STATUS "${file}: ${errors}")
endfunction()

# "Maçã" composed passes; with the cedilla and the tilde as combining marks it is refused.
write_table(composed.tsv "Maçã")
expect_run(composed.tsv 0 "")
write_table(decomposed.tsv "Maçã")
expect_run(decomposed.tsv 1 "decomposed.tsv:6: not valid UTF-8 in the composed form (NFC)")
# A Han character, which the card's font does not have.
write_table(missing_glyph.tsv "Maçã苹果")
expect_run(missing_glyph.tsv 1 "missing_glyph.tsv:6: Andika-Regular.ttf has no glyph for U+82F9 '苹' in the pt-BR word")
