# Installs the build into a staging directory as a package would (DESTDIR, prefix /usr), checks
# that the desktop files landed where the desktop looks for them, and runs the installed program:
# its --version, a wrong option (exit code 2) and a headless script checked by its trace.
# Called by CTest with -DBUILD_DIR= -DSTAGING= -DSCRIPT= -DEXPECT= -DVERSION= -DICON_SIZES=.
# The run sees no locale settings but the ones the test gives.
include(${CMAKE_CURRENT_LIST_DIR}/../cmake/RunLanguage.cmake)
file(REMOVE_RECURSE ${STAGING})
execute_process(COMMAND ${CMAKE_COMMAND} -E env DESTDIR=${STAGING}
    ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix /usr
  RESULT_VARIABLE result OUTPUT_QUIET ERROR_VARIABLE errors)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "cmake --install failed (${result}):\n${errors}")
endif()

set(root ${STAGING}/usr)
set(wanted bin/wordbloom share/applications/app.wordbloom.desktop share/metainfo/app.wordbloom.metainfo.xml
  share/man/man1/wordbloom.1.gz share/doc/wordbloom/copyright share/doc/wordbloom/changelog.gz
  share/wordbloom/content/common_images share/wordbloom/content/common_sounds share/wordbloom/content/common_sounds_fr
  share/wordbloom/content/title-intro.mp4 share/wordbloom/resources/DataFiles/Categories.xml)
foreach(size ${ICON_SIZES})
  list(APPEND wanted share/icons/hicolor/${size}x${size}/apps/app.wordbloom.png)
endforeach()
foreach(file ${wanted})
  if(NOT EXISTS ${root}/${file})
    message(FATAL_ERROR "not installed: /usr/${file}")
  endif()
endforeach()

set(BINARY ${root}/bin/wordbloom)
execute_process(COMMAND ${BINARY} --version RESULT_VARIABLE result OUTPUT_VARIABLE output)
if(NOT result EQUAL 0 OR NOT output STREQUAL "wordbloom ${VERSION}\n")
  message(FATAL_ERROR "--version gave '${output}' (exit ${result}), expected 'wordbloom ${VERSION}'")
endif()
execute_process(COMMAND ${BINARY} --frobnicate RESULT_VARIABLE result ERROR_VARIABLE errors OUTPUT_VARIABLE output)
if(NOT result EQUAL 2 OR NOT errors MATCHES "unknown option '--frobnicate'" OR NOT output STREQUAL "")
  message(FATAL_ERROR "a wrong option gave exit ${result} and '${errors}', expected 2 and a message")
endif()

# The installed program reads only the files installed beside it: the run fails if any are missing.
set(WORK_DIR ${STAGING}-run)
include(${CMAKE_CURRENT_LIST_DIR}/../tests/scripts/shell/check_shell_run.cmake)
