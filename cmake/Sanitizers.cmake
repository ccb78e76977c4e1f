# With WORDBLOOM_SANITIZE every target is built and linked with ASan and UBSan; UBSan findings abort
# so that a test run fails on them instead of printing and passing.
#
# WORDBLOOM_FUZZ needs clang: every library is then built with libFuzzer's coverage hooks as well
# as both sanitizers, so that a fuzz target sees the edges of the code it drives and stops at the
# first memory or undefined-behaviour fault. Only the targets in fuzz/ link libFuzzer's main.
if(WORDBLOOM_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "WORDBLOOM_FUZZ needs clang (for example -DCMAKE_CXX_COMPILER=clang++-14 "
                        "-DCMAKE_C_COMPILER=clang-14), not ${CMAKE_CXX_COMPILER_ID}")
  endif()
  add_compile_options(-fsanitize=fuzzer-no-link)
endif()
if(WORDBLOOM_SANITIZE OR WORDBLOOM_FUZZ)
  add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
endif()
