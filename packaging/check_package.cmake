# Builds the Debian package with CPack and lints it: any error from lintian fails.
# Called by CTest with -DBUILD_DIR= -DLINTIAN= -DFILE_NAME= (the file name up to the architecture).
execute_process(COMMAND dpkg --print-architecture OUTPUT_VARIABLE arch OUTPUT_STRIP_TRAILING_WHITESPACE)
set(deb ${BUILD_DIR}/${FILE_NAME}${arch}.deb)
file(REMOVE ${deb})
execute_process(COMMAND cpack -G DEB WORKING_DIRECTORY ${BUILD_DIR} RESULT_VARIABLE result OUTPUT_VARIABLE output
  ERROR_VARIABLE errors)
if(NOT result EQUAL 0 OR NOT EXISTS ${deb})
  message(FATAL_ERROR "cpack made no ${deb} (${result}):\n${output}\n${errors}")
endif()
execute_process(COMMAND dpkg-deb --field ${deb} Depends OUTPUT_VARIABLE depends)
if(NOT depends MATCHES "libsdl2-2\\.0-0")
  message(FATAL_ERROR "the package's dependencies do not come from its libraries: ${depends}")
endif()
# The fonts are opened by path: their packages must be named by hand.
foreach(font fonts-sil-andika fonts-quicksand fonts-noto-core fonts-droid-fallback fonts-nanum)
  if(NOT depends MATCHES "${font}")
    message(FATAL_ERROR "the package does not depend on ${font}, whose faces the app draws with: ${depends}")
  endif()
endforeach()
if(NOT depends MATCHES "xdg-utils")
  message(FATAL_ERROR "the package does not depend on the desktop's link opener (xdg-utils): ${depends}")
endif()
execute_process(COMMAND ${LINTIAN} --tag-display-limit 0 ${deb} RESULT_VARIABLE result OUTPUT_VARIABLE findings
  ERROR_VARIABLE errors)
message(STATUS "lintian on ${deb}:\n${findings}${errors}")
if(findings MATCHES "(^|\n)E: ")
  message(FATAL_ERROR "lintian found errors")
endif()
