#!/bin/sh
# The speech check must catch what it is there for: clips that say another word, and words it has
# no pronunciation for; and its room noise must be there and be as loud as asked. Uses a few of
# the built clips, two of them swapped.
#
#   speech_check_test.sh sh SPEECH_CHECK SOUNDS_LIST OUR_DICT MODEL_DIR JOBS FFMPEG POCKETSPHINX_BATCH ESPEAK_NG
set -eu
[ "$#" -eq 9 ] || { echo "usage: speech_check_test.sh sh SPEECH_CHECK SOUNDS_LIST OUR_DICT MODEL_DIR JOBS FFMPEG POCKETSPHINX_BATCH ESPEAK_NG" >&2; exit 2; }
shell=$1 check=$2 list=$3 dict=$4 model=$5 jobs=$6 ffmpeg=$7 decoder=$8 espeak=$9
work=$(mktemp -d "${TMPDIR:-/tmp}/speech_check_test.XXXXXX")
trap 'rm -rf "$work"' EXIT

clip() { awk -F '\t' -v word="$1" '$1 == word { print $2 }' "$list"; }
printf 'Cat\t%s\nDog\t%s\nBaby\t%s\nTeddy Bear\t%s\n' "$(clip Dog)" "$(clip Cat)" "$(clip Baby)" "$(clip 'Teddy Bear')" \
    > "$work/swapped.list"
printf 'Baby\t%s\nZorbleflux\t%s\n' "$(clip Baby)" "$(clip Cat)" > "$work/unknown.list"

run() {
    list_file=$1 min=$2
    shift 2
    "$shell" "$check" "$list_file" "$dict" "$model" "$jobs" "$ffmpeg" "$decoder" "$min" "$@" > "$work/out" 2>&1
}
fail() { echo "speech_check_test: $1" >&2; cat "$work/out" >&2; exit 1; }

if run "$work/swapped.list" 51; then fail "two swapped clips of four passed at 51 %"; fi
grep -q '2 of 4 words recognised as themselves (50.0 %)' "$work/out" || fail "wrong share for the swapped clips"
grep -q 'cat heard as "dog"' "$work/out" || fail "the swapped Cat clip is not listed"
grep -q 'dog heard as "cat"' "$work/out" || fail "the swapped Dog clip is not listed"
run "$work/swapped.list" 50 || fail "half the clips right failed a 50 % threshold"

if run "$work/unknown.list" 0; then fail "a word without a pronunciation passed"; fi
grep -q 'no pronunciation' "$work/out" && grep -q '^  zorbleflux$' "$work/out" || fail "the unknown word is not named"
# Faint noise leaves every word heard and noise louder than the words leaves hardly any; neither
# fails the check, which judges only the quiet room.
printf 'Cat\t%s\nDog\t%s\nBaby\t%s\nTeddy Bear\t%s\nLion\t%s\nHorse\t%s\n' "$(clip Cat)" "$(clip Dog)" "$(clip Baby)" \
    "$(clip 'Teddy Bear')" "$(clip Lion)" "$(clip Horse)" > "$work/right.list"
run "$work/right.list" 100 "30 -15" "1 2" "$espeak" || fail "noise failed a check that judges the quiet room"
grep -q 'in room noise at +30 dB SNR 100.0 % recognised (seeds 1 2: 100.0 100.0)' "$work/out" || fail "faint noise cost words"
awk '/in room noise at -15 dB SNR/ { found = 1; if ($9 + 0 >= 50) exit 1 } END { exit !found }' "$work/out" ||
    fail "noise 15 dB louder than the words left half of them heard"
if run "$work/right.list" 100 "10" "0" "$espeak"; then fail "a seed of 0 was taken"; fi
if run "$work/right.list" 100 "ten" "1" "$espeak"; then fail "a ratio that is not a number was taken"; fi
echo "speech_check_test: passed"
