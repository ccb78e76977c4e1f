#!/usr/bin/env bash
# Builds Wordbloom for the browser (WebAssembly) into build-web/:
#   scripts/web.sh              libraries (once, cached: scripts/web-deps.sh), content (native build), app
#   scripts/web.sh --serve      the same, then serves the page on http://127.0.0.1:PORT/ (PORT 8023 or
#                               WORDBLOOM_WEB_PORT) until interrupted, or for --serve-seconds N
# The page is build-web/site/; build-web/host/wordbloom runs the same WebAssembly program under Node
# for the headless scripts (scripts/web-scripts.sh).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh

serve=0
serve_seconds=0
while [ $# -gt 0 ]; do
  case $1 in
    --serve) serve=1 ;;
    --serve-seconds)
      serve=1
      serve_seconds=$2
      shift
      ;;
    *)
      echo "usage: scripts/web.sh [--serve | --serve-seconds N]" >&2
      exit 2
      ;;
  esac
  shift
done

jobs=${WORDBLOOM_WEB_JOBS:-$(($(nproc) < 8 ? $(nproc) : 8))}
native=${WORDBLOOM_BUILD_DIR:-build}
web=${WORDBLOOM_WEB_BUILD_DIR:-build-web}

start=$SECONDS
prefix=$(bash scripts/web-deps.sh | tail -1)
echo "web: libraries ready in $((SECONDS - start)) s ($prefix)"

# The content (pictures, spoken words, bundles, intro video, UI art) comes from the native build.
start=$SECONDS
if [ ! -f "$native/build.ninja" ]; then
  cmake -S . -B "$native" -G Ninja >/dev/null
fi
cmake --build "$native" -j "$jobs" --target wordbloom_content
echo "web: content ready in $((SECONDS - start)) s"

start=$SECONDS
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}
export EM_NODE_JS=${EM_NODE_JS:-$(command -v node)}
export PKG_CONFIG_PATH=$prefix/lib/pkgconfig PKG_CONFIG_LIBDIR=$prefix/lib/pkgconfig
# The compiles go through ccache as the native build's do, with paths relative to the clone, so that
# a fresh clone (CI's) compiles only what changed since any clone's last build.
. scripts/compiler-cache.sh
if [ ! -f "$web/build.ninja" ]; then
  emcmake cmake -S . -B "$web" -G Ninja -DCMAKE_BUILD_TYPE=MinSizeRel "${compiler_cache_args[@]}" \
    -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" \
    -DWORDBLOOM_NATIVE_BUILD="$(cd "$native" && pwd)" >/dev/null
fi
cmake --build "$web" -j "$jobs"
echo "web: app built in $((SECONDS - start)) s: $web/site/"

if [ "$serve" = 1 ]; then
  exec node scripts/web/serve.mjs "$web/site" "${WORDBLOOM_WEB_PORT:-8023}" "$serve_seconds"
fi
