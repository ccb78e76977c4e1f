#!/bin/sh
# Speaks every word of a word list (one per line) into OUT_DIR/word.ogg, several words at a time,
# and writes the "asset name<TAB>file" list that bundle_pack reads. A sound's asset name is the
# word itself.
#
#   make_sounds.sh WORDS OUT_DIR LIST JOBS ESPEAK_NG OGGENC
#
# Words reach espeak-ng on its standard input and become file names only below OUT_DIR; the word
# table rejects words that could be read as options or paths.
set -eu

if [ "$#" -ne 6 ]; then
    echo "usage: make_sounds.sh WORDS OUT_DIR LIST JOBS ESPEAK_NG OGGENC" >&2
    exit 2
fi
words=$1 out_dir=$2 list=$3 jobs=$4
export ESPEAK_NG="$5" OGGENC="$6" OUT_DIR="$out_dir"

mkdir -p "$out_dir"

# A young girl's voice, slow and a little high, with the trailing pause dropped so that the clip
# ends with the word. A fixed stream serial keeps the files the same from build to build.
speak_one='
word=$1
wav="$OUT_DIR/$word.wav"
ogg="$OUT_DIR/$word.ogg"
printf "%s" "$word" | "$ESPEAK_NG" -v en-us+f3 -s 130 -p 60 -z --stdin -w "$wav" || { echo "espeak-ng failed for \"$word\"" >&2; exit 1; }
"$OGGENC" --quiet --quality 4 --serial 1 --output "$ogg" "$wav" || { echo "oggenc failed for \"$word\"" >&2; exit 1; }
rm -f "$wav"
[ -s "$ogg" ] || { echo "no sound was made for \"$word\"" >&2; exit 1; }
'

# xargs exits non-zero when any word failed, which fails the build step.
tr '\n' '\0' < "$words" | xargs -0 -n 1 -P "$jobs" sh -c "$speak_one" sh

partial="$list.partial"
: > "$partial"
while IFS= read -r word; do
    [ -n "$word" ] && printf '%s\t%s\n' "$word" "$out_dir/$word.ogg" >> "$partial"
done < "$words"
mv "$partial" "$list"
