# The layer check on small trees of its own: it passes a tree that keeps to its layers and fails,
# naming the culprit, on each way of breaking them.
#   cmake -DCHECK=<CheckLayers.cmake> -DWORK_DIR=<scratch> -P check_layers_test.cmake
cmake_minimum_required(VERSION 3.25)

# Writes a tree of files (pairs of path and text) and rules, runs the check on it and compares.
# expected: "pass", or a fragment the failure must print.
function(check_case name rules expected)
  set(tree ${WORK_DIR}/${name})
  file(REMOVE_RECURSE ${tree})
  set(files ${ARGN})
  while(files)
    list(POP_FRONT files path text)
    file(WRITE ${tree}/${path} "${text}\n")
  endwhile()
  file(WRITE ${tree}/rules.cmake "${rules}\nset(sdl_allowed host tests/host)\nset(sdl_only_scanned tests)\n")
  execute_process(COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${tree} -DRULES=${tree}/rules.cmake -P ${CHECK}
    RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(expected STREQUAL "pass")
    if(NOT result EQUAL 0)
      message(SEND_ERROR "${name}: expected to pass, failed:\n${err}")
    endif()
  elseif(result EQUAL 0)
    message(SEND_ERROR "${name}: expected to fail with '${expected}', passed")
  else()
    string(FIND "${err}" "${expected}" at)
    if(at EQUAL -1)
      message(SEND_ERROR "${name}: expected '${expected}' in:\n${err}")
    endif()
  endif()
endfunction()

set(three_layers "set(layers low mid top)
set(layer_dirs_low low)
set(layer_dirs_mid mid)
set(layer_deps_mid low)
set(layer_dirs_top top host)
set(layer_deps_top mid)")

check_case(downward_includes_pass "${three_layers}" pass
  low/a.h "#pragma once"
  mid/b.cpp "#include \"low/a.h\"\n#include <vector>\n#include \"b_local.h\""
  top/c.cpp "#include \"low/a.h\"\n#include \"mid/b.h\"\n#include \"top/c.h\""
  host/window.cpp "#include <SDL2/SDL.h>"
  tests/host/window_test.cpp "#include <SDL2/SDL.h>\n#include \"tests/support/fixture.h\"")
check_case(upward_include_fails "${three_layers}" "low/a.cpp (low) includes top/c.h of top"
  top/c.h "#pragma once"
  low/a.cpp "#include \"top/c.h\"")
check_case(include_across_an_undeclared_side_fails
  "set(layers low left right)\nset(layer_dirs_low low)\nset(layer_dirs_left left)\nset(layer_deps_left low)\nset(layer_dirs_right right)\nset(layer_deps_right low)"
  "right/r.cpp (right) includes left/l.h of left, which right does not depend on"
  left/l.h "#pragma once"
  right/r.cpp "#include \"left/l.h\"")
check_case(cycle_fails
  "set(layers low top)\nset(layer_dirs_low low)\nset(layer_deps_low top)\nset(layer_dirs_top top)\nset(layer_deps_top low)"
  "the layers form a cycle: low -> top -> low"
  low/a.h "#pragma once")
check_case(sdl_outside_the_host_fails "${three_layers}" "mid/b.cpp: #include <SDL.h>: only the host includes SDL"
  mid/b.cpp "#include <SDL.h>")
check_case(sdl_in_tests_outside_the_host_fails "${three_layers}" "tests/low/a_test.cpp: #include \"SDL_image.h\""
  tests/low/a_test.cpp "#include \"SDL_image.h\"")
check_case(product_including_a_test_fixture_fails "${three_layers}"
  "low/a.cpp (low) includes tests/support/fixture.h, which belongs to no library"
  tests/support/fixture.h "#pragma once"
  low/a.cpp "#include \"tests/support/fixture.h\"")

# A layer that reaches a dependency through its own folders only: the host sees the app through
# composition/ and nothing of what composition links.
set(front_door "set(layers low top host)
set(layer_dirs_low low)
set(layer_dirs_top top)
set(layer_deps_top low)
set(layer_dirs_host host)
set(layer_deps_host top)
set(layer_shallow_host top)")
check_case(include_through_the_front_door_passes "${front_door}" pass
  top/door.h "#pragma once"
  host/window.cpp "#include \"top/door.h\"")
check_case(include_past_the_front_door_fails "${front_door}"
  "host/window.cpp (host) includes low/a.h of low, which host does not depend on"
  low/a.h "#pragma once"
  host/window.cpp "#include \"low/a.h\"")
