#!/usr/bin/env bash
# CPU time and peak memory of the real window while a category plays, under a virtual X display
# of 1280x800 (no GPU). Launches the app, waits for its window, taps Play and the first category
# with xdotool, then reads the process's CPU seconds over the measured span, scaled to a minute,
# and its VmHWM.
#
#   bench/window_play_cpu.sh [BINARY] [SECONDS] [APP OPTION]...
#
# BINARY defaults to build/host/wordbloom, SECONDS to 60; the options after them go to the app
# (--content-dir and --resources for a binary away from its build tree). WORDBLOOM_RENDERER is passed on, so
# that the renderers can be measured side by side. Prints one line of figures.
set -euo pipefail

binary=${1:-build/host/wordbloom}
seconds=${2:-60}
shift $(($# < 2 ? $# : 2))
command -v Xvfb >/dev/null && command -v xdotool >/dev/null || {
  echo "window_play_cpu: needs Xvfb and xdotool (scripts/setup.sh installs them)" >&2
  exit 1
}

work=$(mktemp -d)
display=""
xvfb_pid=""
app_pid=""
cleanup() {
  [ -n "$app_pid" ] && kill "$app_pid" 2>/dev/null && wait "$app_pid" 2>/dev/null || true
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  [ -n "${WINDOW_BENCH_LOG:-}" ] && [ -f "$work/log" ] && cp "$work/log" "$WINDOW_BENCH_LOG"
  rm -rf "$work"
}
trap cleanup EXIT

# A display of our own: two apps on one display take the focus from each other, and an unfocused
# app pauses. A server that cannot have its display (another took it first) ends at once.
for n in 80 81 82 83 84 85 86 87 88 89; do
  [ -e "/tmp/.X${n}-lock" ] || [ -e "/tmp/.X11-unix/X${n}" ] && continue
  Xvfb ":${n}" -screen 0 1280x800x24 -nolisten tcp >/dev/null 2>&1 &
  xvfb_pid=$!
  for _ in $(seq 50); do [ -e "/tmp/.X11-unix/X${n}" ] && break; sleep 0.1; done
  sleep 0.2
  if kill -0 "$xvfb_pid" 2>/dev/null; then
    display=":${n}"
    break
  fi
  xvfb_pid=""
done
[ -n "$display" ] || { echo "window_play_cpu: no free display among :80-:89" >&2; exit 1; }

DISPLAY=$display SDL_AUDIODRIVER=dummy "$binary" --screen 1280x800 --data-dir "$work/data" "$@" >"$work/log" 2>&1 &
app_pid=$!
window=$(DISPLAY=$display timeout 20 xdotool search --sync --onlyvisible --name Wordbloom | head -1)

# The pointer in the window and the focus on it: without a window manager the app may otherwise
# start unfocused, and an unfocused app pauses.
DISPLAY=$display xdotool mousemove --window "$window" 640 400 windowfocus --sync "$window" || true

# The intro clip, then the home screen; the taps land where the home screen's Play button and the
# picker's first category are drawn on a 1280x800 screen.
sleep 6
tap() {
  DISPLAY=$display xdotool mousemove --window "$window" "$1" "$2" mousedown 1
  sleep 0.1
  DISPLAY=$display xdotool mouseup 1
}
tap 640 439
sleep 1.5
tap 225 344
sleep 1
# Focus taken back where the window lost it on its way up.
if [ "$(grep -oE 'app (paused|resumed)' "$work/log" | tail -1)" = "app paused" ]; then
  DISPLAY=$display xdotool mousemove --window "$window" 640 10 windowfocus --sync "$window" || true
  sleep 1
fi

cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$app_pid/stat"; }
# WINDOW_BENCH_SHOT names a PNG of the screen as the measurement starts, to see what is measured.
[ -n "${WINDOW_BENCH_SHOT:-}" ] && DISPLAY=$display import -window root "$WINDOW_BENCH_SHOT"
start=$(cpu_ticks)
sleep "$seconds"
end=$(cpu_ticks)
hz=$(getconf CLK_TCK)
hwm=$(awk '/VmHWM/ { print $2 }' "/proc/$app_pid/status")
# Whether an OpenGL stack was loaded at all.
gl_libraries=$(grep -cE 'lib(GL|GLX|EGL|gallium|LLVM)[^/]*\.so' "/proc/$app_pid/maps" || true)
[ -n "${WINDOW_BENCH_SHOT:-}" ] && DISPLAY=$display import -window root "${WINDOW_BENCH_SHOT%.png}-end.png"
# A paused app draws nothing: its figure would say nothing of playing.
state=$(grep -oE 'app (paused|resumed)' "$work/log" | tail -1 || true)
if [ "$state" = "app paused" ]; then
  echo "window_play_cpu: the app was paused (it lost the focus); no figure" >&2
  exit 1
fi
awk -v t=$((end - start)) -v hz="$hz" -v s="$seconds" -v hwm="$hwm" -v r="${WORDBLOOM_RENDERER:-auto}" \
  -v gl="$gl_libraries" 'BEGIN { printf "renderer %s: %.2f CPU s per minute playing, VmHWM %.1f MiB, %d OpenGL mappings\n",
    r, t / hz * 60 / s, hwm / 1024, gl }'
