#!/usr/bin/env bash
# Builds the fuzz targets of fuzz/ (clang, libFuzzer, ASan + UBSan) in build-fuzz/ and runs each
# for a bounded time or number of executions, starting from its seed corpus fuzz/corpus/TARGET/.
#
#   scripts/fuzz.sh [--seconds N | --runs N] [--workers N] [--max-len N] [--build-jobs N] [TARGET...]
#
#   --seconds N     fuzz each target for N seconds (default 20)
#   --runs N        fuzz each target for N executions instead, shared among the workers
#   --workers N     processes per target (default 1)
#   --max-len N     longest input tried, in bytes (default 8192)
#   --build-jobs N  parallel compile jobs (default: every core)
#   TARGET          document, preferences, template, categories, bundle, script, sound, backup, voice (default: all)
#
# Prints one line per target: executions, seconds, edges and features covered, crashes. New
# inputs go to build-fuzz/fuzz-runs/TARGET/corpus, never into the seed corpus. Any crash, hang,
# leak or out-of-memory input is kept in build-fuzz/fuzz-runs/TARGET/artifacts/ and makes the
# script exit with 1; replay one with build-fuzz/fuzz/fuzz_TARGET FILE.
set -euo pipefail
shopt -s nullglob
cd "$(dirname "$0")/.."

seconds=20
runs=
workers=1
max_len=8192
build_jobs=$(nproc)
targets=()
all_targets=(document preferences template categories bundle script sound backup photo our_words voice)

while [ $# -gt 0 ]; do
  case "$1" in
  --seconds) seconds=$2; runs=; shift 2 ;;
  --runs) runs=$2; shift 2 ;;
  --workers) workers=$2; shift 2 ;;
  --max-len) max_len=$2; shift 2 ;;
  --build-jobs) build_jobs=$2; shift 2 ;;
  -h | --help) sed -n '2,17p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
  -*) echo "fuzz.sh: unknown option $1" >&2; exit 2 ;;
  *) targets+=("$1"); shift ;;
  esac
done
[ ${#targets[@]} -eq 0 ] && targets=("${all_targets[@]}")
for t in "${targets[@]}"; do
  [ -d "fuzz/corpus/$t" ] || { echo "fuzz.sh: no target $t (one of ${all_targets[*]})" >&2; exit 2; }
done

build_dir=build-fuzz
. scripts/compiler-cache.sh
cmake -S . -B "$build_dir" -G Ninja -DCMAKE_C_COMPILER=clang-14 -DCMAKE_CXX_COMPILER=clang++-14 "${compiler_cache_args[@]}" \
  -DWORDBLOOM_FUZZ=ON -DWORDBLOOM_BUILD_TESTS=OFF -DWORDBLOOM_BUILD_BENCH=OFF >/dev/null
if ! cmake --build "$build_dir" -j "$build_jobs" --target wordbloom_fuzz_targets >"$build_dir/build.log" 2>&1; then
  echo "fuzz.sh: building the fuzz targets failed (whole log: $build_dir/build.log):" >&2
  grep -E -A3 'error|FAILED' "$build_dir/build.log" | head -40 >&2
  exit 1
fi

# The targets' scratch directories go to memory where there is some: every input is a file write.
scratch_parent=/tmp
[ -d /dev/shm ] && [ -w /dev/shm ] && scratch_parent=/dev/shm
scratch=$(mktemp -d "$scratch_parent/wordbloom-fuzz.XXXXXX")
trap 'rm -rf "$scratch"' EXIT
export TMPDIR=$scratch
# The document target draws its own key into its scratch directory.
unset WORDBLOOM_CIPHER_KEY_FILE

failed=0
printf '%-12s %12s %8s %8s %8s %8s\n' target executions seconds edges features crashes
for t in "${targets[@]}"; do
  work=$PWD/$build_dir/fuzz-runs/$t
  rm -rf "$work/artifacts" "$work"/fuzz-*.log "$work/log"
  mkdir -p "$work/corpus" "$work/artifacts"
  limit=(-max_total_time="$seconds")
  [ -n "$runs" ] && limit=(-runs=$(((runs + workers - 1) / workers)))
  args=("$work/corpus" "$PWD/fuzz/corpus/$t" -max_len="$max_len" -timeout=10 -print_final_stats=1
    -artifact_prefix="$work/artifacts/" "${limit[@]}")
  binary=$PWD/$build_dir/fuzz/fuzz_$t
  if [ "$workers" -gt 1 ]; then
    # Each worker writes its own fuzz-N.log into the directory it starts in.
    (cd "$work" && "$binary" "${args[@]}" -jobs="$workers" -workers="$workers" >/dev/null 2>&1) || true
  else
    "$binary" "${args[@]}" >"$work/log" 2>&1 || true
  fi
  logs=("$work"/fuzz-*.log)
  [ -f "$work/log" ] && logs+=("$work/log")
  stats=$(cat "${logs[@]}" /dev/null)
  executions=$(sed -n 's/^stat::number_of_executed_units: *//p' <<<"$stats" | awk '{s += $1} END {print s + 0}')
  took=$(sed -n 's/^Done [0-9]* runs in \([0-9]*\) second.*/\1/p' <<<"$stats" | sort -n | tail -1)
  edges=$(sed -n 's/.* cov: \([0-9]*\) .*/\1/p' <<<"$stats" | sort -n | tail -1)
  features=$(sed -n 's/.* ft: \([0-9]*\) .*/\1/p' <<<"$stats" | sort -n | tail -1)
  crashes=$(find "$work/artifacts" -type f | wc -l)
  printf '%-12s %12s %8s %8s %8s %8s\n' "$t" "$executions" "${took:-?}" "${edges:-?}" "${features:-?}" "$crashes"
  if [ "$crashes" -gt 0 ]; then
    failed=1
    find "$work/artifacts" -type f | sed 's/^/  kept: /'
  fi
done
exit $failed
