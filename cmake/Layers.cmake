# Every library of the tree is a layer: the folders it is built from and the layers it depends on.
# A layer may include its own folders and those of every layer below it (the ones it depends on,
# directly or through others), and nothing else of the tree. It may depend only on layers declared
# before it, so the layers cannot form a cycle; CMake itself would link cyclic static libraries
# without a word. cmake/CheckLayers.cmake holds every #include of the tree to this, and allows SDL
# only in the host.
#
# A dependency named under ONLY_OWN_FOLDERS as well is reached through its own folders alone, not
# the layers below it: the host links the whole app through composition/, but may include no app
# header other than composition's.
function(wordbloom_layer name)
  cmake_parse_arguments(arg "" "" "DIRS;DEPS;ONLY_OWN_FOLDERS" ${ARGN})
  get_property(declared GLOBAL PROPERTY WORDBLOOM_LAYERS)
  foreach(dep ${arg_DEPS})
    if(NOT dep IN_LIST declared)
      message(FATAL_ERROR "layer ${name} depends on ${dep}, which is not declared before it: "
                          "layers depend only on layers below them")
    endif()
  endforeach()
  set_property(GLOBAL APPEND PROPERTY WORDBLOOM_LAYERS ${name})
  set_property(GLOBAL PROPERTY WORDBLOOM_LAYER_DIRS_${name} ${arg_DIRS})
  set_property(GLOBAL PROPERTY WORDBLOOM_LAYER_DEPS_${name} ${arg_DEPS})
  set_property(GLOBAL PROPERTY WORDBLOOM_LAYER_SHALLOW_${name} ${arg_ONLY_OWN_FOLDERS})
endfunction()

# Writes the declared layers for the check, and makes the check part of every build (it runs again
# whenever a source file changes) and of the tests.
function(wordbloom_layer_check)
  get_property(layers GLOBAL PROPERTY WORDBLOOM_LAYERS)
  set(rules "set(layers ${layers})\n")
  set(scanned)
  foreach(layer ${layers})
    get_property(dirs GLOBAL PROPERTY WORDBLOOM_LAYER_DIRS_${layer})
    get_property(deps GLOBAL PROPERTY WORDBLOOM_LAYER_DEPS_${layer})
    get_property(shallow GLOBAL PROPERTY WORDBLOOM_LAYER_SHALLOW_${layer})
    string(APPEND rules "set(layer_dirs_${layer} ${dirs})\nset(layer_deps_${layer} ${deps})\n"
                        "set(layer_shallow_${layer} ${shallow})\n")
    list(APPEND scanned ${dirs})
  endforeach()
  # The host alone talks to SDL; its tests drive it with SDL events.
  string(APPEND rules "set(sdl_allowed host tests/host)\nset(sdl_only_scanned tests bench)\n")
  set(rules_file ${PROJECT_BINARY_DIR}/layers/rules.cmake)
  file(CONFIGURE OUTPUT ${rules_file} CONTENT "${rules}")
  set(globs)
  foreach(dir ${scanned} tests bench)
    list(APPEND globs ${PROJECT_SOURCE_DIR}/${dir}/*.h ${PROJECT_SOURCE_DIR}/${dir}/*.cpp)
  endforeach()
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${globs})
  set(command ${CMAKE_COMMAND} -DSOURCE_DIR=${PROJECT_SOURCE_DIR} -DRULES=${rules_file}
      -P ${PROJECT_SOURCE_DIR}/cmake/CheckLayers.cmake)
  add_custom_command(OUTPUT ${PROJECT_BINARY_DIR}/layers/checked
    COMMAND ${command}
    COMMAND ${CMAKE_COMMAND} -E touch ${PROJECT_BINARY_DIR}/layers/checked
    DEPENDS ${sources} ${rules_file} ${PROJECT_SOURCE_DIR}/cmake/CheckLayers.cmake
    COMMENT "Checking the includes of every folder against the declared layers" VERBATIM)
  add_custom_target(wordbloom_layer_check ALL DEPENDS ${PROJECT_BINARY_DIR}/layers/checked)
  if(WORDBLOOM_BUILD_TESTS)
    add_test(NAME layer_dependencies COMMAND ${command})
  endif()
endfunction()
