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

display=""
for n in 80 81 82 83 84 85 86 87 88 89; do
  if [ ! -e "/tmp/.X${n}-lock" ] && [ ! -e "/tmp/.X11-unix/X${n}" ]; then
    display=":${n}"
    break
  fi
done
[ -n "$display" ] || { echo "window_play_cpu: no free display among :80-:89" >&2; exit 1; }

work=$(mktemp -d)
xvfb_pid=""
app_pid=""
cleanup() {
  [ -n "$app_pid" ] && kill "$app_pid" 2>/dev/null || true
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  [ -n "${WINDOW_BENCH_LOG:-}" ] && cp "$work/log" "$WINDOW_BENCH_LOG"
  rm -rf "$work"
}
trap cleanup EXIT

Xvfb "$display" -screen 0 1280x800x24 -nolisten tcp >/dev/null 2>&1 &
xvfb_pid=$!
for _ in $(seq 50); do [ -e "/tmp/.X11-unix/X${display#:}" ] && break; sleep 0.1; done

DISPLAY=$display SDL_AUDIODRIVER=dummy "$binary" --screen 1280x800 --data-dir "$work/data" "$@" >"$work/log" 2>&1 &
app_pid=$!
window=$(DISPLAY=$display timeout 20 xdotool search --sync --onlyvisible --name Wordbloom | head -1)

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

cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$app_pid/stat"; }
# WINDOW_BENCH_SHOT names a PNG of the screen as the measurement starts, to see what is measured.
[ -n "${WINDOW_BENCH_SHOT:-}" ] && DISPLAY=$display import -window root "$WINDOW_BENCH_SHOT"
start=$(cpu_ticks)
sleep "$seconds"
end=$(cpu_ticks)
hz=$(getconf CLK_TCK)
hwm=$(awk '/VmHWM/ { print $2 }' "/proc/$app_pid/status")
awk -v t=$((end - start)) -v hz="$hz" -v s="$seconds" -v hwm="$hwm" -v r="${WORDBLOOM_RENDERER:-auto}" \
  'BEGIN { printf "renderer %s: %.2f CPU s per minute playing, VmHWM %.1f MiB\n", r, t / hz * 60 / s, hwm / 1024 }'
