#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test.
#   scripts/test.sh                 plain build in build/
#   scripts/test.sh --sanitize      AddressSanitizer + UndefinedBehaviorSanitizer build in build-asan/
# With WORDBLOOM_WEB=1 the plain run then builds and tests the web version too
# (scripts/web-test.sh). CI (.ci/run) runs that as a step of its own after the plain run; a
# developer's run leaves it out unless asked, as its first build of the libraries takes minutes.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh

build_dir=${WORDBLOOM_BUILD_DIR:-build}
cmake_args=()
if [ "${1:-}" = "--sanitize" ]; then
  build_dir=${WORDBLOOM_BUILD_DIR:-build-asan}
  cmake_args+=(-DWORDBLOOM_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug -DWORDBLOOM_BUILD_BENCH=OFF)
  export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}
  export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
  # Leaks inside system libraries (libdbus, at the window's exit) are not the app's to free.
  export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$PWD/scripts/lsan-suppressions.txt:print_suppressions=0}
fi

. scripts/compiler-cache.sh
jobs=$(nproc)
cmake -S . -B "$build_dir" -G Ninja "${cmake_args[@]}" "${compiler_cache_args[@]}" >/dev/null
cmake --build "$build_dir" -j "$jobs"
ctest --test-dir "$build_dir" --output-on-failure -j "$jobs"
# The reliability suites print their figures; CI shows them together.
log="$build_dir/Testing/Temporary/LastTest.log"
if [ -f "$log" ]; then
  grep -h '^\[ figures \]' "$log" || true
  awk '/^\[ figures \] [0-9]+ crash points/ { points += $4 }
       /^\[ figures \] [0-9]+ injected errors/ { errors += $4 }
       END { if (points + errors > 0) printf "[ figures ] in all: %d crash points, %d injected errors\n", points, errors }' "$log"
fi
# The monkey's figures for each of its seeds: events, frames, starts, checks, screens reached.
cat "$build_dir"/tests/monkey/runs/*/figures.txt 2>/dev/null || true

# The web version: the same scripts under Node against the WebAssembly build, then the page in a
# real browser. Needs the native suite's runs above.
if [ "${1:-}" != "--sanitize" ] && [ "${WORDBLOOM_WEB:-0}" = 1 ]; then
  WORDBLOOM_BUILD_DIR=$build_dir bash scripts/web-test.sh
elif [ "${1:-}" != "--sanitize" ]; then
  echo "test: the web version is not built (WORDBLOOM_WEB=1 builds and tests it)"
fi
