# The version of the build, the newest release of the metainfo and the top of the changelog agree,
# so that a release cannot ship with an old number in one of them.
# Called by CTest with -DVERSION= -DDIR=.
function(expect_version file text pattern)
  if(NOT text MATCHES "${pattern}")
    message(FATAL_ERROR "${file} names no version where expected (${pattern})")
  endif()
  if(NOT CMAKE_MATCH_1 STREQUAL VERSION)
    message(FATAL_ERROR "${file} names version ${CMAKE_MATCH_1}, the build is ${VERSION}")
  endif()
endfunction()

file(READ ${DIR}/app.wordbloom.metainfo.xml metainfo)
expect_version(app.wordbloom.metainfo.xml "${metainfo}" "<releases>[ \n]*<release version=\"([^\"]+)\"")
file(STRINGS ${DIR}/changelog top LIMIT_COUNT 1)
expect_version(changelog "${top}" "^wordbloom \\(([^)]+)\\)")
