#!/bin/sh
# The real window on a virtual X display (Xvfb) starts, shows itself, and when told to quit (a
# SIGTERM, which SDL turns into the quit that closing the window gives) exits with status 0. In the sanitized build that exit
# includes LeakSanitizer's check, with the leaks of system libraries suppressed as CI suppresses
# them (SUPPRESSIONS); a leak of the app's own fails the test.
#
#   window_exit_test.sh WORDBLOOM SUPPRESSIONS
set -eu
[ "$#" -eq 2 ] || { echo "usage: window_exit_test.sh WORDBLOOM SUPPRESSIONS" >&2; exit 2; }
app=$1 suppressions=$2
work=$(mktemp -d "${TMPDIR:-/tmp}/window_exit_test.XXXXXX")
xvfb_pid= app_pid=
cleanup() {
  [ -z "$app_pid" ] || kill "$app_pid" 2>/dev/null || true
  [ -z "$xvfb_pid" ] || kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "window_exit_test: $1" >&2; cat "$work/out" >&2 2>/dev/null || true; exit 1; }

# Xvfb picks a free display itself and writes its number.
Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp 3>"$work/display" >/dev/null 2>&1 &
xvfb_pid=$!
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
[ -s "$work/display" ] || fail "Xvfb did not start"
DISPLAY=":$(cat "$work/display")"
export DISPLAY
unset WAYLAND_DISPLAY
export LSAN_OPTIONS="${LSAN_OPTIONS:-suppressions=$suppressions:print_suppressions=0}"
# No sound device: the signal then reaches the main thread, whatever the machine's sound. (A shell
# without job control starts the app with interrupts ignored, so SIGINT would not do.)
export SDL_AUDIODRIVER=none

"$app" --data-dir "$work/data" > "$work/out" 2>&1 &
app_pid=$!
for _ in $(seq 300); do
  xwininfo -name Wordbloom 2>/dev/null | grep -q 'Map State: IsViewable' && break
  kill -0 "$app_pid" 2>/dev/null || break
  sleep 0.1
done
xwininfo -name Wordbloom 2>/dev/null | grep -q 'Map State: IsViewable' || fail "the window did not show"
kill -TERM "$app_pid"
status=0
wait "$app_pid" || status=$?
app_pid=
[ "$status" -eq 0 ] || fail "the window exited with status $status"
if grep -q 'Sanitizer' "$work/out"; then fail "a sanitizer reported at exit"; fi
echo "window_exit_test: passed"
