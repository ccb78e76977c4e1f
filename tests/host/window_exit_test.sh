#!/bin/sh
# The real window on a virtual X display (Xvfb) starts, shows itself, and when the system tells it to
# quit (a SIGTERM or SIGINT, which SDL turns into the quit that closing the window gives) exits with
# status 0 within a bounded time: with no sound device, and with a live (dummy) sound device whose
# thread runs beside the main one, so that a signal the main thread's wait does not hear would
# leave the window waiting. In the sanitized build that exit includes LeakSanitizer's check, with
# the leaks of system libraries suppressed as CI suppresses them (SUPPRESSIONS); a leak of the
# app's own fails the test.
#
#   window_exit_test.sh WORDBLOOM SUPPRESSIONS
set -eu
[ "$#" -eq 2 ] || { echo "usage: window_exit_test.sh WORDBLOOM SUPPRESSIONS" >&2; exit 2; }
app=$1 suppressions=$2
work=$(mktemp -d "${TMPDIR:-/tmp}/window_exit_test.XXXXXX")
xvfb_pid= app_pid=
cleanup() {
  [ -z "$app_pid" ] || kill -KILL "$app_pid" 2>/dev/null || true
  [ -z "$xvfb_pid" ] || kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "window_exit_test: $1" >&2; cat "$work/out" >&2 2>/dev/null || true; exit 1; }
. "$(dirname "$0")/window_test_lib.sh"

start_xvfb
export LSAN_OPTIONS="${LSAN_OPTIONS:-suppressions=$suppressions:print_suppressions=0}"

# One start and quit: the sound driver, then the signal. A shell without job control starts its
# background commands with interrupts ignored, which the app rightly keeps; env gives the app the
# default handling back, as a terminal would.
quits() {
  driver=$1 signal=$2
  what="with the sound driver '$driver'"
  rm -rf "$work/data"
  SDL_AUDIODRIVER=$driver env --default-signal=INT,TERM "$app" --data-dir "$work/data" > "$work/out" 2>&1 &
  app_pid=$!
  wait_shown " $what"
  # The signal comes once the first screen has settled into its idle wait (or after 15 s, where
  # the machine cannot tell).
  for _ in $(seq 150); do
    waiting_untimed "$app_pid" && break
    sleep 0.1
  done
  kill "-$signal" "$app_pid"
  ends_with_0 "SIG$signal $what"
}

quits none TERM
quits dummy TERM
quits dummy INT
echo "window_exit_test: passed"
