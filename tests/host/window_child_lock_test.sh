#!/bin/sh
# The child lock in the real window on a virtual X display (Xvfb) with a window manager (openbox,
# whose Alt+F4 closes a window). With the lock switched on (by a headless run on the same data,
# through the parents' gate): the window fills the screen, a second X client's keyboard grab is
# refused (AlreadyGrabbed), Escape, Alt+F4 and the close request a window manager sends
# (WM_DELETE_WINDOW) keep the app (Escape and the close request open the parents' gate), and
# SIGTERM saves and exits with status 0. With the lock off: the keyboard is free, and Alt+F4
# closes the app with status 0.
#
#   window_child_lock_test.sh WORDBLOOM PROBE SCRIPT SUPPRESSIONS   (KEEP_WORK=1 keeps its folder)
set -eu
[ "$#" -eq 4 ] || { echo "usage: window_child_lock_test.sh WORDBLOOM PROBE SCRIPT SUPPRESSIONS" >&2; exit 2; }
app=$1 probe=$2 script=$3 suppressions=$4
work=$(mktemp -d "${TMPDIR:-/tmp}/window_child_lock_test.XXXXXX")
xvfb_pid= app_pid= wm_pid=
cleanup() {
  [ -z "$app_pid" ] || kill -KILL "$app_pid" 2>/dev/null || true
  [ -z "$wm_pid" ] || kill "$wm_pid" 2>/dev/null || true
  [ -z "$xvfb_pid" ] || kill "$xvfb_pid" 2>/dev/null || true
  [ -n "${KEEP_WORK:-}" ] || rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "window_child_lock_test: $1" >&2; cat "$work/out" >&2 2>/dev/null || true; exit 1; }
. "$(dirname "$0")/window_test_lib.sh"
# Waits until the window's main thread sleeps for input alone (or TENTHS tenths of a second, 150
# unless given, where that cannot be told: a gate popup's animation keeps frames coming).
settle() {
  for _ in $(seq "${1:-150}"); do
    waiting_untimed "$app_pid" && return 0
    sleep 0.1
  done
}
gate_openings() { grep -c "the parents' gate opens instead of quitting" "$work/out" || true; }

start_xvfb
export XDG_SESSION_TYPE=x11
export LSAN_OPTIONS="${LSAN_OPTIONS:-suppressions=$suppressions:print_suppressions=0}"
# The window manager with its packaged settings, none of the user's.
XDG_CONFIG_HOME="$work/config" openbox --sm-disable >/dev/null 2>&1 &
wm_pid=$!
for _ in $(seq 100); do
  xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
  sleep 0.1
done
xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' || fail "openbox did not start"

# Starts the window on DATA; it shows itself and settles.
start_window() {
  SDL_AUDIODRIVER=none env --default-signal=INT,TERM "$app" --data-dir "$1" > "$work/out" 2>&1 &
  app_pid=$!
  wait_shown ""
  # The window manager gives it the focus, where its Alt+F4 acts and the app's keyboard grab holds.
  xdotool search --sync --name '^Wordbloom$' windowactivate --sync >/dev/null 2>&1 ||
    fail "the window manager did not give the window the focus"
  settle
}
key() {
  xdotool key "$1"
  sleep 0.5
  settle 30
  running "$app_pid" || fail "the app ended at $1 with the child lock on"
}

# --- the lock off: nothing is held, and Alt+F4 (the window manager's close) ends the app ---
start_window "$work/free"
answer=$("$probe" grab)
[ "$answer" = GrabSuccess ] || fail "with the lock off another client's keyboard grab answered $answer"
xdotool key alt+F4
ends_with_0 "Alt+F4 with the lock off"

# --- the lock on ---
"$app" --headless --seed 11 --script "$script" --data-dir "$work/locked" > "$work/out" 2>&1 ||
  fail "the headless run that switches the lock on failed"
start_window "$work/locked"
width=$(xwininfo -name Wordbloom | sed -n 's/^ *Width: *//p')
[ "$width" = 1280 ] || fail "the locked window is $width pixels wide, not the screen's 1280"
answer=$("$probe" grab)
[ "$answer" = AlreadyGrabbed ] || fail "with the lock on another client's keyboard grab answered $answer"
# Escape, once the home screen takes keys: pressed while the intro ends or the home screen's first
# input lock holds, it is dropped, and a person presses it again.
for _ in $(seq 10); do
  key Escape
  [ "$(gate_openings)" -eq 0 ] || break
done
[ "$(gate_openings)" -eq 1 ] || fail "Escape on the home screen did not open the parents' gate"
# Escape again closes the gate (the popup on top), as back does.
key Escape
key alt+F4
"$probe" close Wordbloom || fail "the close request could not be sent"
sleep 0.5
settle 30
running "$app_pid" || fail "the close button ended the app with the child lock on"
[ "$(gate_openings)" -eq 2 ] || fail "the close button did not open the parents' gate"
answer=$("$probe" grab)
[ "$answer" = AlreadyGrabbed ] || fail "after the keys another client's keyboard grab answered $answer"

before=$(stat -c %Y.%N "$work/locked/preferences.wb-store" 2>/dev/null || echo none)
sleep 1.1
kill -TERM "$app_pid"
ends_with_0 "SIGTERM with the lock on"
after=$(stat -c %Y.%N "$work/locked/preferences.wb-store" 2>/dev/null || echo none)
[ "$after" != none ] && [ "$after" != "$before" ] || fail "SIGTERM with the lock on saved nothing"
echo "window_child_lock_test: passed"
