#!/usr/bin/env bash
# The web build's tests: builds it (scripts/web.sh), runs every headless-script test of the native
# build again against the WebAssembly build under Node with its traces compared to the desktop's
# (scripts/web/run_scripts.py), then drives the page in Debian's chromium (tests/web/browser_test.mjs).
# The native build (WORDBLOOM_BUILD_DIR, default build/) must have run its suite first.
#   scripts/web-test.sh [--screenshots]   --screenshots also copies the browser's pictures to docs/screenshots/web/
set -euo pipefail
cd "$(dirname "$0")/.."
native=${WORDBLOOM_BUILD_DIR:-build}
web=${WORDBLOOM_WEB_BUILD_DIR:-build-web}
jobs=${WORDBLOOM_WEB_JOBS:-$(($(nproc) < 8 ? $(nproc) : 8))}

start=$SECONDS
bash scripts/web.sh
if [ ! -d node_modules/puppeteer-core ] || [ package-lock.json -nt node_modules/.package-lock.json ]; then
  npm ci --no-audit --no-fund --loglevel=error
fi

echo "== web: headless scripts under Node"
python3 scripts/web/run_scripts.py "$native" "$web" "$jobs"

echo "== web: the page in chromium"
home=$native/tests/scripts/shell/runs/home_to_picker_and_quit/home.png
[ -f "$home" ] || { echo "web-test: no desktop screenshot $home: run the native suite first" >&2; exit 1; }
# The desktop's home screen at the start after a child was added, which the page must show after its
# reload.
added=$web/desktop-child-added
rm -rf "$added"
mkdir -p "$added"
binary=$(cd "$native" && pwd)/host/wordbloom
tree=$PWD
for script in add_child home_after_add; do
  (cd "$added" && "$binary" --headless --seed 11 --data-dir data --script "$tree/tests/web/$script.script" \
    >log.txt 2>&1) || {
    cat "$added/log.txt" >&2
    exit 1
  }
done
node tests/web/browser_test.mjs "$web/site" "$home" "$added/home-mia.png" "$web/shots"
if [ "${1:-}" = "--screenshots" ]; then
  mkdir -p docs/screenshots/web
  cp "$web"/shots/*.png docs/screenshots/web/
fi
echo "web: tests done in $((SECONDS - start)) s"
