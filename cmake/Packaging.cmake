# Installing like any desktop app: `cmake --install` lays the program, its resources and content,
# its menu entry, icons, metainfo, manual page and Debian documents out under the prefix, and
# CPack turns the same layout into wordbloom_VERSION_ARCH.deb. The tests validate the desktop
# files, run the program installed into a staging directory and lint the package.
include(GNUInstallDirs)
set(packaging_dir ${PROJECT_SOURCE_DIR}/packaging)
set(packaging_work ${PROJECT_BINARY_DIR}/packaging)
# Whatever the umask of the one who builds, the package's directories are rwxr-xr-x.
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE
  WORLD_READ WORLD_EXECUTE)

# Debian keeps manual pages and changelogs compressed, reproducibly (no name or time inside).
find_program(WORDBLOOM_GZIP gzip REQUIRED)
set(compressed)
foreach(doc wordbloom.1 changelog)
  add_custom_command(OUTPUT ${packaging_work}/${doc}.gz
    COMMAND ${CMAKE_COMMAND} -E make_directory ${packaging_work}
    COMMAND ${WORDBLOOM_GZIP} -9nc ${packaging_dir}/${doc} > ${packaging_work}/${doc}.gz
    DEPENDS ${packaging_dir}/${doc}
    COMMENT "Compressing ${doc}")
  list(APPEND compressed ${packaging_work}/${doc}.gz)
endforeach()
add_custom_target(wordbloom_packaging_docs ALL DEPENDS ${compressed})

install(TARGETS wordbloom RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${WORDBLOOM_RESOURCE_DIR}/ DESTINATION ${CMAKE_INSTALL_DATADIR}/wordbloom/resources)
install(DIRECTORY ${WORDBLOOM_CONTENT_DIR}/ DESTINATION ${CMAKE_INSTALL_DATADIR}/wordbloom/content
  PATTERN "*.partial.mp4" EXCLUDE PATTERN "*.filtergraph" EXCLUDE)
install(DIRECTORY ${WORDBLOOM_APP_ICON_DIR} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons)
install(FILES ${packaging_dir}/app.wordbloom.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${packaging_dir}/app.wordbloom.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${packaging_work}/wordbloom.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${packaging_dir}/copyright ${packaging_work}/changelog.gz
  DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/wordbloom)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME wordbloom)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "picture cards that teach young children their first words")
# CPack puts the summary first, as the synopsis, and indents the rest.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "Wordbloom shows very young children their first words as big picture cards,
one at a time, each spoken aloud a few seconds after it appears, in ten
categories from animals to vehicles. Each child has a profile of their own,
kept in encrypted files, and a parents' gate guards the settings.")
set(WORDBLOOM_PACKAGE_MAINTAINER "The Wordbloom developers <packages@wordbloom.app>" CACHE STRING
  "Maintainer field of the Debian package")
set(CPACK_PACKAGE_CONTACT ${WORDBLOOM_PACKAGE_MAINTAINER})
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${WORDBLOOM_PACKAGE_MAINTAINER})
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE https://wordbloom.app/)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# The libraries come from dpkg-shlibdeps; the fonts the program opens by path do not show there.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# xdg-utils opens the store page that "Rate us" links to in the desktop's browser.
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "fonts-sil-andika, fonts-quicksand, fonts-noto-core, fonts-droid-fallback, fonts-nanum, xdg-utils")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)

if(NOT WORDBLOOM_BUILD_TESTS)
  return()
endif()
find_program(WORDBLOOM_DESKTOP_FILE_VALIDATE desktop-file-validate REQUIRED)
find_program(WORDBLOOM_APPSTREAMCLI appstreamcli REQUIRED)
find_program(WORDBLOOM_LINTIAN lintian REQUIRED)
add_test(NAME packaging_desktop_entry_valid
  COMMAND ${WORDBLOOM_DESKTOP_FILE_VALIDATE} ${packaging_dir}/app.wordbloom.desktop)
# The id is the reverse of the domain wordbloom.app; the validator's rule of thumb wants three
# parts and only warns, so that one finding is lowered to a note. Every other finding fails.
add_test(NAME packaging_metainfo_valid
  COMMAND ${WORDBLOOM_APPSTREAMCLI} validate --no-net --override=cid-desktopapp-is-not-rdns=info
    ${packaging_dir}/app.wordbloom.metainfo.xml)
add_test(NAME packaging_versions_agree
  COMMAND ${CMAKE_COMMAND} -DVERSION=${PROJECT_VERSION} -DDIR=${packaging_dir}
    -P ${packaging_dir}/check_versions.cmake)
add_test(NAME packaging_installed_program_runs
  COMMAND ${CMAKE_COMMAND} -DBUILD_DIR=${PROJECT_BINARY_DIR} -DSTAGING=${packaging_work}/staging
    -DSCRIPT=${packaging_dir}/installed_run.script -DEXPECT=${packaging_dir}/installed_run.expect
    -DVERSION=${PROJECT_VERSION} "-DICON_SIZES=${WORDBLOOM_APP_ICON_SIZES}"
    -P ${packaging_dir}/check_installed.cmake)
# The sanitized build is not for shipping: only the plain build makes and lints the package.
if(NOT WORDBLOOM_SANITIZE)
  add_test(NAME packaging_debian_package_lints_clean
    COMMAND ${CMAKE_COMMAND} -DBUILD_DIR=${PROJECT_BINARY_DIR} -DLINTIAN=${WORDBLOOM_LINTIAN}
      -DFILE_NAME=wordbloom_${PROJECT_VERSION}_ -P ${packaging_dir}/check_package.cmake)
  # Both install from the same build tree and write its install manifest: one at a time.
  set_tests_properties(packaging_installed_program_runs packaging_debian_package_lints_clean
    PROPERTIES RESOURCE_LOCK wordbloom_install)
endif()
