# The package identifier the app reports at run time; store links are built from it.
set(WORDBLOOM_PACKAGE_ID "app.wordbloom" CACHE STRING "Package identifier the app is published under")
if(TARGET wordbloom_engine_platform)
  target_compile_definitions(wordbloom_engine_platform PRIVATE WORDBLOOM_PACKAGE_ID="${WORDBLOOM_PACKAGE_ID}")
endif()
