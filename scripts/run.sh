#!/usr/bin/env bash
# Installs what is missing, builds the app and runs it. Extra arguments go to the app.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
. scripts/compiler-cache.sh
cmake -S . -B build -G Ninja "${compiler_cache_args[@]}" >/dev/null
cmake --build build -j "$(nproc)" --target wordbloom
exec build/host/wordbloom "$@"
