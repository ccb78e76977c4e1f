# With WORDBLOOM_SANITIZE every target is built and linked with ASan and UBSan; UBSan findings abort
# so that a test run fails on them instead of printing and passing.
if(WORDBLOOM_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
endif()
