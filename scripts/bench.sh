#!/usr/bin/env bash
# Measures the app's speed and memory on this machine and writes bench/report.md, each figure
# beside its target: the benchmarks in bench/, the headless runner, and the real window on a
# virtual X display (Xvfb) driven by scripted taps. The window's figures come from three launches
# each, and play is measured only once the window's pixels show the play screen: taps that miss end
# the run with a message rather than measure another screen. Takes several minutes; run it on a
# quiet machine.
#   scripts/bench.sh [BUILD_DIR]     (default: build)
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
build=${1:-build}
report=bench/report.md
runs=${WORDBLOOM_BENCH_RUNS:-7}

bash scripts/setup.sh
cmake -S . -B "$build" -G Ninja -DWORDBLOOM_BUILD_BENCH=ON >/dev/null
cmake --build "$build" -j 3 >/dev/null
app=$root/$build/host/wordbloom
work=$(mktemp -d)
tick=$(getconf CLK_TCK)

xvfb_pid=
app_pid=
cleanup() {
  [ -n "$app_pid" ] && kill "$app_pid" 2>/dev/null && wait "$app_pid" 2>/dev/null
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

median() { sort -g | awk '{v[NR] = $1} END {if (NR == 0) print "n/a"; else print v[int((NR + 1) / 2)]}'; }
now_ns() { date +%s%N; }
cpu_seconds() { awk -v t="$tick" '{sub(/^.*\) /, ""); print ($12 + $13) / t}' "/proc/$1/stat"; }
vm_hwm_mib() { awk '/^VmHWM:/ {printf "%.1f", $2 / 1024}' "/proc/$1/status"; }

# --- benchmarks ------------------------------------------------------------------------------
echo "bench: benchmarks" >&2
: >"$work/bench.txt"
for src in bench/*.cpp; do
  name=$(basename "$src" .cpp)
  [ -x "$build/bench/$name" ] || continue
  "$build/bench/$name" --benchmark_out="$work/$name.json" --benchmark_out_format=json >>"$work/bench.txt" 2>/dev/null ||
    echo "$name failed (exit $?)" >>"$work/bench.txt"
done
# Per frame, 64,000 tweens on objects; the benchmark's name is the one in bench/tween_bench.cpp.
tweens_ms=$(cat "$work"/*.json 2>/dev/null | tr -d '",' | awk '
  $1 == "name:" { inside = ($2 == "BM_UpdateObjectAxisTweens/64000") }
  inside && $1 == "cpu_time:" { cpu = $2 }
  inside && $1 == "time_unit:" { printf "%.3f", cpu * ($2 == "ns" ? 1e-6 : $2 == "us" ? 1e-3 : 1); exit }')
tweens_ms=${tweens_ms:-n/a}

# --- headless runner -------------------------------------------------------------------------
echo "bench: headless runs" >&2
printf 'quit\n' >"$work/quit.script"
cat >"$work/play.script" <<'EOF'
wait 0.6
tap **/btn_Play
wait 0.6
tap Main/UICanvas/SelectCategories/Panel/Category_1
wait 60
quit
EOF
headless() { # script -> "wall-seconds peak-KiB"
  local data t0 t1
  data=$(mktemp -d "$work/data.XXXX")
  t0=$(now_ns)
  /usr/bin/time -f %M -o "$work/time.txt" "$app" --headless --script "$1" --data-dir "$data" >/dev/null 2>&1
  t1=$(now_ns)
  echo "$(((t1 - t0) / 1000))e-6 $(cat "$work/time.txt")"
}
for _ in $(seq "$runs"); do headless "$work/quit.script"; done >"$work/quit.txt"
headless_quit_s=$(awk '{print $1}' "$work/quit.txt" | median | awk '{printf "%.3f", $1}')
headless_play=$(headless "$work/play.script")
headless_play_mib=$(awk '{printf "%.1f", $2 / 1024}' <<<"$headless_play")
headless_play_s=$(awk '{printf "%.1f", $1}' <<<"$headless_play")

# --- the window on a virtual display ---------------------------------------------------------
display=
for n in $(seq 70 79); do
  if [ ! -e "/tmp/.X$n-lock" ] && [ ! -e "/tmp/.X11-unix/X$n" ]; then display=$n; break; fi
done
[ -n "$display" ] || { echo "bench: no free X display among :70 to :79" >&2; exit 1; }
echo "bench: window on :$display" >&2
Xvfb ":$display" -screen 0 1280x800x24 -nolisten tcp >/dev/null 2>&1 &
xvfb_pid=$!
export DISPLAY=":$display"
for _ in $(seq 100); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.05; done
unset WAYLAND_DISPLAY

viewable() { xwininfo -name Wordbloom 2>/dev/null | grep -q 'Map State: IsViewable'; }
# Until the window is viewable, polling with the pause given; a window that is not up within 30 s
# (the app could not open it, or the display went away) ends the run with the app's log.
wait_viewable() {
  local deadline=$((SECONDS + 30))
  until viewable; do
    if [ "$SECONDS" -ge "$deadline" ] || ! kill -0 "$app_pid" 2>/dev/null; then
      cp "$work/app.log" /tmp/wordbloom-bench-app.log
      echo "bench: the window did not come up (the app's log is kept in /tmp/wordbloom-bench-app.log)" >&2
      exit 1
    fi
    [ "$1" = 0 ] || sleep "$1"
  done
}
launch() { # starts the app on a fresh data directory, its log in $work/app.log; sets app_pid
  local data
  data=$(mktemp -d "$work/data.XXXX")
  "$app" --data-dir "$data" >"$work/app.log" 2>&1 &
  app_pid=$!
}
stop_app() {
  kill "$app_pid" 2>/dev/null || true
  wait "$app_pid" 2>/dev/null || true
  app_pid=
}
# "median (lowest–highest)" of the numbers on standard input, or n/a.
median_range() { sort -g | awk '{v[NR] = $1} END {if (NR == 0) print "n/a"; else printf "%s (%s–%s)", v[int((NR + 1) / 2)], v[1], v[NR]}'; }
# The renderer the app says it draws with: its own log line, as the window comes up.
renderer_of_log() { grep -m1 -oE 'window: .*(drawing with|renderer).*' "$work/app.log" | sed 's/^window: //' || true; }

# Launch to viewable: the clock starts as the process is started and stops when the window's map
# state first reads viewable; the query is repeated as fast as xwininfo can run (a few ms each).
for _ in $(seq "$runs"); do
  t0=$(now_ns)
  launch
  wait_viewable 0
  t1=$(now_ns)
  echo "$(((t1 - t0) / 1000))e-6"
  stop_app
done >"$work/viewable.txt"
viewable_s=$(median <"$work/viewable.txt" | awk '{printf "%.3f", $1}')
viewable_range=$(awk '{printf "%.3f\n", $1}' "$work/viewable.txt" | median_range)

# The intro clip's own CPU: the player alone on its window, less the same window with no clip.
clip=$build/content/title-intro.mp4
clip_cpu() {
  /usr/bin/time -f '%U %S' -o "$work/time.txt" "$app" --play-video "$1" >/dev/null 2>&1 || true
  awk '{print $1 + $2}' "$work/time.txt"
}
for _ in 1 2 3; do clip_cpu "$clip"; done >"$work/clip.txt"
for _ in 1 2 3; do clip_cpu "$work/no-such-clip.mp4"; done | median >"$work/noclip.txt"
clip_s=$(median <"$work/clip.txt" | awk -v b="$(cat "$work/noclip.txt")" '{printf "%.2f", $1 - b}')
clip_range=$(awk -v b="$(cat "$work/noclip.txt")" '{printf "%.2f\n", $1 - b}' "$work/clip.txt" | median_range)

# Idle, then playing, in each of three launches: CPU is sampled over shorter windows than a minute
# and scaled to one.
idle_window=15
play_window=40
sessions=3
# The play screen once its first card is up, in pixels of the default 1136x640 window: the card's
# white and the cream around it. Neither the home screen (sky blue there) nor the category picker
# (its tiles on a dimmed screen) shows these colours at these points, so taps that missed are seen
# before anything is measured.
play_screen=("400,200=FFFFFF" "900,300=FFF4DC" "1100,400=FFF4DC")
# The play button and the first category, in window coordinates of the default 1136x640 window.
play_taps=("568 350" "200 270")
paused() { [ "$(grep -oE 'app (paused|resumed)' "$work/app.log" | tail -1)" = "app paused" ]; }
refuse() {
  echo "bench: $1; no window figure is reported (the app's log is kept in $2)" >&2
  cp "$work/app.log" "$2"
  exit 1
}
: >"$work/sessions.txt"
: >"$work/renderers.txt"
for session in $(seq "$sessions"); do
  launch
  wait_viewable 0.01
  window_id=$(xdotool search --name Wordbloom | head -1)
  # The pointer in the window and the focus on it: with no window manager the app may start
  # unfocused, and an unfocused app pauses.
  xdotool mousemove --window "$window_id" 568 10 windowfocus --sync "$window_id" || true
  sleep 6 # the intro clip (3 s), the home screen's input lock and the music's fade-in
  renderer_of_log >>"$work/renderers.txt"
  c0=$(cpu_seconds "$app_pid")
  sleep "$idle_window"
  c1=$(cpu_seconds "$app_pid")
  hwm_idle=$(vm_hwm_mib "$app_pid")
  for at in "${play_taps[@]}"; do
    # shellcheck disable=SC2086 # two numbers
    xdotool mousemove --window "$window_id" $at click 1
    sleep 1.5
  done
  sleep 1.5
  if ! python3 bench/screen_pixels.py "$window_id" "${play_screen[@]}" >"$work/pixels.txt" 2>&1; then
    refuse "launch $session: the taps did not reach the play screen ($(tail -1 "$work/pixels.txt"))" \
      /tmp/wordbloom-bench-app.log
  fi
  paused && refuse "launch $session: the app paused (it lost the focus) before play was measured" \
    /tmp/wordbloom-bench-app.log
  c2=$(cpu_seconds "$app_pid")
  sleep "$play_window"
  c3=$(cpu_seconds "$app_pid")
  paused && refuse "launch $session: the app paused (it lost the focus) while play was measured" \
    /tmp/wordbloom-bench-app.log
  hwm_play=$(vm_hwm_mib "$app_pid")
  # What is resident at the end of play, by kind: anonymous memory (the heap, pictures, texts and
  # layers), pages of files (the program and its libraries), and shared memory (the window's
  # surface, shared with the X server).
  resident=$(awk '/^RssAnon:/ {a = $2} /^RssFile:/ {f = $2} /^RssShmem:/ {s = $2}
    END {printf "%.1f %.1f %.1f", a / 1024, f / 1024, s / 1024}' "/proc/$app_pid/status")
  awk -v a="$c0" -v b="$c1" -v c="$c2" -v d="$c3" -v iw="$idle_window" -v pw="$play_window" \
    -v hi="$hwm_idle" -v hp="$hwm_play" -v r="$resident" \
    'BEGIN {printf "%.2f %.2f %s %s %s\n", (b - a) * 60 / iw, (d - c) * 60 / pw, hi, hp, r}' >>"$work/sessions.txt"
  stop_app
done
column_of() { awk -v k="$1" '{print $k}' "$work/sessions.txt"; }
idle_per_min=$(column_of 1 | median)
play_per_min=$(column_of 2 | median)
hwm_idle=$(column_of 3 | median)
hwm_play=$(column_of 4 | median)
idle_range=$(column_of 1 | median_range)
play_range=$(column_of 2 | median_range)
hwm_idle_range=$(column_of 3 | median_range)
hwm_play_range=$(column_of 4 | median_range)
resident_anon=$(column_of 5 | median)
resident_files=$(column_of 6 | median)
resident_shared=$(column_of 7 | median)
renderer=$(sort -u "$work/renderers.txt" | paste -sd ';' -)
renderer=${renderer:-"not named in the app's log"}

libraries=$(ldd "$app" | wc -l)
LD_DEBUG=statistics "$app" --version 2>"$work/ld.txt" >/dev/null || true
ld_time=$(awk '/total startup time in dynamic loader/ {print $(NF-1), $NF; exit}' "$work/ld.txt")
relocations=$(awk '/final number of relocations:/ {print $NF; exit}' "$work/ld.txt")

# The web build in headless chromium (scripts/web/bench.mjs), in the same run as the window; the
# browser is driven by the package scripts/web-test.sh installs.
echo "bench: the web build in chromium" >&2
# A web build that fails is told and leaves its figures unmeasured; the window's are still written.
: >"$work/web.txt"
if bash scripts/web.sh >"$work/web-build.txt" 2>&1; then
  if [ ! -d node_modules/puppeteer-core ] || [ package-lock.json -nt node_modules/.package-lock.json ]; then
    npm ci --no-audit --no-fund --loglevel=error
  fi
  node scripts/web/bench.mjs "${WORDBLOOM_WEB_BUILD_DIR:-build-web}/site" \
    "$build/tests/scripts/shell/runs/home_to_picker_and_quit/home.png" >"$work/web.txt" ||
    echo "bench: the web figures failed; they are reported as not measured" >&2
else
  echo "bench: the web build failed ($(grep -m1 -E 'error' "$work/web-build.txt" || tail -1 "$work/web-build.txt")); its figures are not measured" >&2
fi
web() { awk -v k="$1" '$1 == k {print $2}' "$work/web.txt"; }
mb() { local v; v=$(web "$1"); [ -n "$v" ] || { echo n/a; return; }; awk -v b="$v" 'BEGIN {printf "%.2f", b / 1000000}'; }
web_first_mb=$(mb first_visit_bytes)
web_wasm_mb=$(mb wasm_bytes)
web_home_mb=$(mb bytes_at_home)
seconds_of() { local v; v=$(web "$1"); [ -n "$v" ] || { echo n/a; return; }; awk -v m="$v" 'BEGIN {printf "%.2f", m / 1000}'; }
web_home_s=$(seconds_of home_drawn_ms)
web_trace_s=$(seconds_of first_trace_ms)
web_cpu=$(web play_cpu_per_min)
web_cpu=${web_cpu:-n/a}
web_main=$(web play_main_thread_per_min)
web_main=${web_main:-n/a}
web_cpu_limit=$(awk -v d="$play_per_min" 'BEGIN {printf "%.2f", 2 * d}')
web_memory_mib=n/a
[ -n "$(web peak_js_heap)" ] && web_memory_mib=$(awk -v h="$(web peak_js_heap)" -v w="$(web peak_wasm_memory)" 'BEGIN {printf "%.1f", (h + w) / 1048576}')

# --- the report ------------------------------------------------------------------------------
met() { awk -v v="$1" -v t="$2" 'BEGIN { if (v == "n/a" || v == "") print "not measured"; else print (v + 0 <= t + 0 ? "yes" : "no") }'; }
{
  echo "# Performance figures"
  echo
  echo "Written by \`scripts/bench.sh\` on $(date -u '+%Y-%m-%d %H:%M UTC'), $(nproc) cores, load average"
  echo "$(cut -d' ' -f1-3 /proc/loadavg) at the end. Medians of $runs runs where a figure says so."
  echo
  echo "| figure | measured | target | met |"
  echo "|---|---|---|---|"
  echo "| launch → window viewable, median (range) of $runs | ${viewable_range} s | ≤ 0.15 s | $(met "$viewable_s" 0.15) |"
  echo "| CPU while playing a category (${play_window} s, scaled), median (range) of $sessions | ${play_range} s per minute | ≤ 2 s per minute | $(met "$play_per_min" 2) |"
  echo "| CPU idle on the home screen (${idle_window} s, scaled), median (range) of $sessions | ${idle_range} s per minute | ≤ 0.2 s per minute | $(met "$idle_per_min" 0.2) |"
  echo "| peak memory (VmHWM), window, home, median (range) of $sessions | ${hwm_idle_range} MiB | ≤ 48 MiB | $(met "$hwm_idle" 48) |"
  echo "| peak memory (VmHWM), window, playing, median (range) of $sessions | ${hwm_play_range} MiB | ≤ 48 MiB | $(met "$hwm_play" 48) |"
  echo "| of it resident at the end of play: anonymous / files / shared, medians | ${resident_anon} / ${resident_files} / ${resident_shared} MiB | — | — |"
  echo "| peak memory, headless 60 s of play | ${headless_play_mib} MiB | ≤ 32 MiB | $(met "$headless_play_mib" 32) |"
  echo "| headless start + quit, wall (median of $runs) | ${headless_quit_s} s | ≤ 0.05 s | $(met "$headless_quit_s" 0.05) |"
  echo "| 64,000 tweens on objects, per frame | ${tweens_ms} ms | ≤ 0.3 ms | $(met "$tweens_ms" 0.3) |"
  echo "| CPU of the 3 s intro clip, median (range) of 3 | ${clip_range} CPU-s | < 3 CPU-s | $(met "$clip_s" 2.99) |"
  echo
  echo "Start: the program needs $((libraries)) shared objects by \`ldd\` (counting the vDSO and the loader);"
  echo "\`LD_DEBUG=statistics\` on \`--version\`: ${relocations:-?} symbol relocations, ${ld_time:-?} in the dynamic loader."
  echo
  echo "## The web build (headless chromium)"
  echo
  echo "| figure | measured | target | met |"
  echo "|---|---|---|---|"
  echo "| bytes on a first visit, compressed as transferred | ${web_first_mb} MB | ≤ 7 MB | $(met "$web_first_mb" 7) |"
  echo "| of them the program (.wasm) | ${web_wasm_mb} MB | ≤ 2 MB | $(met "$web_wasm_mb" 2) |"
  echo "| arrived when the home screen was first drawn | ${web_home_mb} MB | ≤ 3.5 MB | $(met "$web_home_mb" 3.5) |"
  echo "| navigation → home screen drawn (after the intro) | ${web_home_s} s | ≤ 1.5 s | $(met "$web_home_s" 1.5) |"
  echo "| navigation → the program's first trace line | ${web_trace_s} s | — | — |"
  echo "| CPU while playing (${play_window} s, scaled), whole browser | ${web_cpu} s per minute | ≤ 2 × window = ${web_cpu_limit} | $(met "$web_cpu" "$web_cpu_limit") |"
  echo "| the same, the page's main thread alone | ${web_main} s per minute | ≤ ${web_cpu_limit} | $(met "$web_main" "$web_cpu_limit") |"
  echo "| peak JS heap + WebAssembly memory, playing | ${web_memory_mib} MiB | — | — |"
  echo
  echo "Served gzipped from 127.0.0.1 (\`scripts/web/serve.mjs\`) to chromium with SwiftShader (no GPU):"
  echo "bytes are the DevTools protocol's encoded lengths; the home screen counts as drawn once a"
  echo "screenshot matches the desktop's headless one (under 3 % of pixels off), polled every 0.1 s;"
  echo "CPU is user + system time of chromium's whole process tree from /proc (the software GL included)"
  echo "and the main thread's task time by the protocol's Performance metrics."
  echo
  echo "## How"
  echo
  echo "- Window figures: the real window on Xvfb :$display (1280x800, 24 bits), a fresh data directory each"
  echo "  launch. Launch → viewable: from starting the process until \`xwininfo\` first reports the window"
  echo "  viewable, polled back to back."
  echo "- Renderer, as the app's log names the one it chose: ${renderer}."
  echo "- CPU: user + system time of the process from /proc/PID/stat, in each of $sessions launches: over"
  echo "  ${idle_window} s on the home screen after the intro, then over ${play_window} s of a category, from when"
  echo "  the window's pixels show a card on the play screen after the taps on Play and the first"
  echo "  category (a launch whose taps do not get there, or whose app pauses, ends the run without"
  echo "  figures); scaled to a minute."
  echo "- Peak memory: VmHWM from /proc/PID/status after the idle window and after the playing window, in"
  echo "  each of the $sessions launches; what is resident at the end of play by kind from its RssAnon (the"
  echo "  heap, pictures, texts, layers), RssFile (the program's and its libraries' pages) and RssShmem"
  echo "  (the window's surface, shared with the X server)."
  echo "- Intro clip: user + system time of \`wordbloom --play-video\` with the clip, less the same with a"
  echo "  missing file (window opened, nothing played); the clip 3 times, less the median of 3 without."
  echo "- Headless: wall time of \`--headless\` with a script of \`quit\`; peak RSS of 60 s of play by"
  echo "  \`/usr/bin/time\` (the simulated clock runs as fast as it can, so this takes ${headless_play_s} s)."
  echo "- Not measured here: the comparisons with other programs in the same run."
  echo
  echo "## Benchmarks"
  echo
  echo '```'
  cat "$work/bench.txt"
  echo '```'
} >"$report"
echo "bench: wrote $report" >&2
