#!/bin/sh
# A spoken word's clip must start where the word is heard: a faint blip set apart by near-silence
# before it is cut, a soft start that runs into the word is kept, and the built clips of words that
# begin with a vowel start at once. Each made clip must also be at the common loudness.
#
#   level_sound_test.sh LEVEL_SOUND FFMPEG SOUNDS_LIST TARGET_LUFS
set -eu
[ "$#" -eq 4 ] || { echo "usage: level_sound_test.sh LEVEL_SOUND FFMPEG SOUNDS_LIST TARGET_LUFS" >&2; exit 2; }
level_sound=$1 ffmpeg=$2 list=$3 target=$4
work=$(mktemp -d "${TMPDIR:-/tmp}/level_sound_test.XXXXXX")
trap 'rm -rf "$work"' EXIT
failed=0

# When the sound first comes within 35 dB of its peak, its length, and its loudness.
measure() {
    "$ffmpeg" -nostdin -hide_banner -loglevel error -i "$1" -af \
        "asetnsamples=n=80:p=0,astats=metadata=1:reset=1:measure_perchannel=none:measure_overall=Peak_level,ametadata=mode=print:key=lavfi.astats.Overall.Peak_level:file=-" \
        -f null - 2>/dev/null | awk -F '[ =:]+' '
        /^frame:/ { for (i = 1; i < NF; i++) if ($i == "pts_time") time = $(i + 1) + 0 }
        /Peak_level=/ { n++; at[n] = time; level[n] = ($NF == "-inf") ? -200 : $NF + 0; if (level[n] > top || n == 1) top = level[n] }
        END { for (i = 1; i <= n; i++) if (level[i] > top - 35) { printf "%.3f", at[i]; break } }'
    printf ' %s ' "$("$ffmpeg" -nostdin -hide_banner -i "$1" -f null - 2>&1 | awk '/time=/ { t = $0 } END {
        sub(/.*time=/, "", t); split(t, p, ":"); printf "%.3f", p[1] * 3600 + p[2] * 60 + p[3] }')"
    "$ffmpeg" -nostdin -hide_banner -nostats -i "$1" -af "apad=whole_dur=0.4,ebur128" -f null - 2>&1 |
        awk '/^ *I:/ { value = $2 } END { print value }'
}
check() { # NAME FILE LATEST_ONSET SHORTEST LONGEST
    set -- "$1" "$2" "$3" "$4" "$5" $(measure "$2")
    awk -v name="$1" -v latest="$3" -v shortest="$4" -v longest="$5" -v onset="$6" -v length_s="$7" -v loudness="$8" \
        -v target="$target" 'BEGIN {
        ok = onset != "" && onset <= latest && length_s >= shortest && length_s <= longest && loudness - target <= 1.5 && target - loudness <= 1.5
        printf "%s %s: heard from %s s, %s s long, %s LUFS\n", ok ? "ok  " : "FAIL", name, onset, length_s, loudness
        exit !ok }' || failed=1
}

# Fixtures at 16 kHz: a tone of 0.5 s peaking at -6 dBFS stands for the word, a blip at -50 dBFS
# and a soft start at -40 dBFS before it.
tone="sine=f=440:r=16000:d=0.5,volume=12dB"
blip="anoisesrc=r=16000:d=0.05:a=0.003:seed=1"
soft="anoisesrc=r=16000:d=0.08:a=0.01:seed=2"
quiet="anullsrc=r=16000:cl=mono:d=0.15"
make() { "$ffmpeg" -nostdin -loglevel error -y -filter_complex "$1" -ac 1 -c:a pcm_s16le "$work/$2.wav"; }
make "$quiet[a];$blip[b];$quiet[c];$tone[d];[a][b][c][d]concat=n=4:v=0:a=1" blip
make "$quiet[a];$soft[b];$tone[c];[a][b][c]concat=n=3:v=0:a=1" soft
make "$quiet[a];$tone[b];$quiet[c];[a][b][c]concat=n=3:v=0:a=1" plain
for name in blip soft plain; do
    sh "$level_sound" "$work/$name.wav" "$work/$name.out.wav" "$ffmpeg" "$target" trim
done
check "blip, near-silence, word" "$work/blip.out.wav" 0.06 0.5 0.6
check "soft start running into the word" "$work/soft.out.wav" 0.06 0.58 0.68
check "word alone" "$work/plain.out.wav" 0.06 0.55 0.65

# Built words that begin with a vowel, which flite says with a blip before them.
for word in Owl Ox Orange Onion; do
    clip=$(awk -F '\t' -v word="$word" '$1 == word { print $2 }' "$list")
    [ -n "$clip" ] || { echo "FAIL no clip for $word in $list"; failed=1; continue; }
    check "$word" "$clip" 0.08 0.2 2
done
exit "$failed"
