# Shared by the real window's tests on a virtual X display; sourced, not run. The caller sets
# $work (its folder) and defines fail MESSAGE; app_pid holds the window's process.

# Alive and not merely waiting to be reaped.
running() { kill -0 "$1" 2>/dev/null && ! grep -q '^State:[[:space:]]*Z' "/proc/$1/status" 2>/dev/null; }

# The main thread sleeps in a wait with no time limit (poll with -1, or ppoll with no time): the idle
# screen after the intro video, waiting for input alone, where nothing but the signal can wake it.
waiting_untimed() {
  read -r number _ _ timeout _ < "/proc/$1/syscall" 2>/dev/null || return 1
  case "$number:$timeout" in 7:0xffffffff | 271:0x0 | 73:0x0) return 0 ;; *) return 1 ;; esac
}

# Starts Xvfb on a display it picks itself and exports DISPLAY; its process id is in xvfb_pid.
start_xvfb() {
  Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp 3>"$work/display" >/dev/null 2>&1 &
  xvfb_pid=$!
  for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
  [ -s "$work/display" ] || fail "Xvfb did not start"
  DISPLAY=":$(cat "$work/display")"
  export DISPLAY
  unset WAYLAND_DISPLAY
}

# Waits up to 30 s for the window (app_pid) to show itself; fails, saying WHAT, if it does not.
wait_shown() {
  for _ in $(seq 300); do
    xwininfo -name Wordbloom 2>/dev/null | grep -q 'Map State: IsViewable' && break
    running "$app_pid" || break
    sleep 0.1
  done
  xwininfo -name Wordbloom 2>/dev/null | grep -q 'Map State: IsViewable' || fail "the window did not show$1"
}

# Waits up to 20 s for the window (app_pid) to end, after WHAT; fails unless it ended with status 0
# and no sanitizer reported in $work/out. Saving and closing take well under a second; twenty are
# allowed for a loaded machine.
ends_with_0() {
  for _ in $(seq 200); do
    running "$app_pid" || break
    sleep 0.1
  done
  ! running "$app_pid" || fail "the window was still running 20 s after $1"
  status=0
  wait "$app_pid" || status=$?
  app_pid=
  [ "$status" -eq 0 ] || fail "the window exited with status $status after $1"
  if grep -q 'Sanitizer' "$work/out"; then fail "a sanitizer reported at exit after $1"; fi
}
