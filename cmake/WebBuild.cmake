# The web build: the same tree cross-built for WebAssembly with emscripten (scripts/web.sh configures
# it with emcmake against the libraries of scripts/web-deps.sh). What the toolchain lacks is bridged
# here and in cmake/web/compat/ alone, for this build alone:
# - cmake/web/compat/: <coroutine> and the C++20 library parts the toolchain's libc++ 13 lacks
#   (std::bit_cast, floating-point std::from_chars), forced into every C++ file;
# - -fexceptions: the storage and profile code catch exceptions, which emscripten turns off by default;
# - the content is made by a native build (the content tools run at build time and cannot run as
#   WebAssembly): WORDBLOOM_NATIVE_BUILD names it.
set(WORDBLOOM_WEB_COMPAT ${PROJECT_SOURCE_DIR}/cmake/web/compat)
add_compile_options("SHELL:-isystem ${WORDBLOOM_WEB_COMPAT}"
  "$<$<COMPILE_LANGUAGE:CXX>:SHELL:-include ${WORDBLOOM_WEB_COMPAT}/web_compat.h>" -fexceptions)
add_link_options(-fexceptions)

set(WORDBLOOM_NATIVE_BUILD "" CACHE PATH "The native build whose content and resource folder the web build takes")
if(NOT IS_DIRECTORY "${WORDBLOOM_NATIVE_BUILD}/content" OR NOT IS_DIRECTORY "${WORDBLOOM_NATIVE_BUILD}/resources")
  message(FATAL_ERROR "WORDBLOOM_NATIVE_BUILD must name a native build with its content built "
    "(cmake --build build --target wordbloom_content), not \"${WORDBLOOM_NATIVE_BUILD}\"")
endif()
set(WORDBLOOM_CONTENT_DIR ${WORDBLOOM_NATIVE_BUILD}/content)
set(WORDBLOOM_RESOURCE_DIR ${WORDBLOOM_NATIVE_BUILD}/resources)
# The tests and benchmarks build natively; the web build runs the headless scripts (host/web/).
set(WORDBLOOM_BUILD_TESTS OFF CACHE BOOL "" FORCE)
set(WORDBLOOM_BUILD_BENCH OFF CACHE BOOL "" FORCE)
# The optimiser of the final link is a Node program that needs Debian's acorn module.
set(CMAKE_CXX_LINKER_LAUNCHER ${CMAKE_COMMAND} -E env NODE_PATH=/usr/share/nodejs)
