#!/bin/sh
# The speech check must catch what it is there for: clips that say another word, and words it has
# no pronunciation for. Uses a few of the built clips, two of them swapped.
#
#   speech_check_test.sh sh SPEECH_CHECK SOUNDS_LIST OUR_DICT MODEL_DIR JOBS FFMPEG POCKETSPHINX_BATCH
set -eu
[ "$#" -eq 8 ] || { echo "usage: speech_check_test.sh sh SPEECH_CHECK SOUNDS_LIST OUR_DICT MODEL_DIR JOBS FFMPEG POCKETSPHINX_BATCH" >&2; exit 2; }
shell=$1 check=$2 list=$3 dict=$4 model=$5 jobs=$6 ffmpeg=$7 decoder=$8
work=$(mktemp -d "${TMPDIR:-/tmp}/speech_check_test.XXXXXX")
trap 'rm -rf "$work"' EXIT

clip() { awk -F '\t' -v word="$1" '$1 == word { print $2 }' "$list"; }
printf 'Cat\t%s\nDog\t%s\nBaby\t%s\nTeddy Bear\t%s\n' "$(clip Dog)" "$(clip Cat)" "$(clip Baby)" "$(clip 'Teddy Bear')" \
    > "$work/swapped.list"
printf 'Baby\t%s\nZorbleflux\t%s\n' "$(clip Baby)" "$(clip Cat)" > "$work/unknown.list"

run() { "$shell" "$check" "$1" "$dict" "$model" "$jobs" "$ffmpeg" "$decoder" "$2" > "$work/out" 2>&1; }
fail() { echo "speech_check_test: $1" >&2; cat "$work/out" >&2; exit 1; }

if run "$work/swapped.list" 51; then fail "two swapped clips of four passed at 51 %"; fi
grep -q '2 of 4 words recognised as themselves (50.0 %)' "$work/out" || fail "wrong share for the swapped clips"
grep -q 'cat heard as "dog"' "$work/out" || fail "the swapped Cat clip is not listed"
grep -q 'dog heard as "cat"' "$work/out" || fail "the swapped Dog clip is not listed"
run "$work/swapped.list" 50 || fail "half the clips right failed a 50 % threshold"

if run "$work/unknown.list" 0; then fail "a word without a pronunciation passed"; fi
grep -q 'no pronunciation' "$work/out" && grep -q '^  zorbleflux$' "$work/out" || fail "the unknown word is not named"
echo "speech_check_test: passed"
