#!/bin/sh
# Speaks every word of a word list into OUT_DIR/word.ogg, several words at a time, and writes the
# "asset name<TAB>file" list that bundle_pack reads. A sound's asset name is the word itself.
#
#   make_sounds.sh WORDS OUT_DIR LIST JOBS VOICE SYNTH OGGENC FFMPEG LEVEL_SOUND TARGET_LUFS
#                  [STRETCH [CLEAR]]
#
# WORDS holds one "word<TAB>text to speak" line per word. VOICE is one of
#   festival-slt-hts   Festival's HTS voice "slt" (SYNTH is text2wave)
#   flite-NAME         one of flite's built-in voices, such as flite-slt (SYNTH is flite)
#   espeak-ng          espeak-ng's female American voice (SYNTH is espeak-ng)
#   espeak-ng-VOICE    espeak-ng's voice VOICE (fr-fr, de, pt-br, ...) in the same female variant
# Each voice speaks a little slower than conversation, for small children, and flite's a little
# slower still: a longer word is heard better in a noisy room. Every clip is then cut of its
# silent ends, made clearer for noise and brought to TARGET_LUFS by LEVEL_SOUND, the app's other
# sounds' level. STRETCH (flite's stretch of every duration, 1.25 unless given) and CLEAR (the
# clarifying filters, see LEVEL_SOUND) are there for comparing other choices with the build's.
#
# A sound's asset name is the word, after ASSET_PREFIX from the environment where one is set
# ("fr/" for the French bundle's, so that a French clip is told from the English one by its name).
#
# A clip already in OUT_DIR is kept when it was made from the same text by the same voice and
# processing (its ".made" file says how), so that a build speaks again only the words that changed.
#
# The text reaches the synthesisers on standard input or in a file and words become file names
# only below OUT_DIR; the word table rejects words that could be read as options or paths.
set -eu

if [ "$#" -lt 10 ] || [ "$#" -gt 12 ]; then
    echo "usage: make_sounds.sh WORDS OUT_DIR LIST JOBS VOICE SYNTH OGGENC FFMPEG LEVEL_SOUND TARGET_LUFS [STRETCH [CLEAR]]" >&2
    exit 2
fi
words=$1 out_dir=$2 list=$3 jobs=$4
export VOICE="$5" SYNTH="$6" OGGENC="$7" FFMPEG="$8" LEVEL_SOUND="$9" TARGET_LUFS="${10}" OUT_DIR="$out_dir"
export STRETCH="${11:-1.25}" CLEAR="${12:-}"

case "$VOICE" in
    festival-slt-hts | flite-?* | espeak-ng | espeak-ng-?*) ;;
    *) echo "make_sounds: unknown voice \"$VOICE\"" >&2; exit 2 ;;
esac

mkdir -p "$out_dir"
# What a clip was made with besides its text: the voice, the level, the options and the processing.
MADE_WITH="$VOICE $TARGET_LUFS $STRETCH $CLEAR $(cksum < "$LEVEL_SOUND") $(cksum < "$0")"
export MADE_WITH

# Festival's HTS engine takes its pace as a speech rate, flite as a stretch of every duration and
# espeak-ng in words per minute. A fixed stream serial keeps the files the same from build to build.
speak_one='
word=$1 text=$2
base="$OUT_DIR/$word"
made=$(printf "%s\n%s" "$MADE_WITH" "$text")
if [ -s "$base.ogg" ] && [ -f "$base.made" ] && [ "$(cat "$base.made")" = "$made" ]; then exit 0; fi
rm -f "$base.made"
printf "%s\n" "$text" > "$base.txt"
case "$VOICE" in
    festival-slt-hts)
        "$SYNTH" -eval "(voice_cmu_us_slt_arctic_hts)" -eval "(set! hts_engine_params (cons (list \"-r\" 0.87) hts_engine_params))" \
            -o "$base.raw.wav" "$base.txt" ;;
    flite-*)
        "$SYNTH" -voice "${VOICE#flite-}" --setf duration_stretch="$STRETCH" -f "$base.txt" -o "$base.raw.wav" ;;
    espeak-ng)
        "$SYNTH" -v en-us+f3 -s 130 -p 60 --stdin -w "$base.raw.wav" < "$base.txt" ;;
    espeak-ng-*)
        "$SYNTH" -v "${VOICE#espeak-ng-}+f3" -s 130 -p 60 --stdin -w "$base.raw.wav" < "$base.txt" ;;
esac || { echo "$VOICE failed for \"$word\"" >&2; exit 1; }
sh "$LEVEL_SOUND" "$base.raw.wav" "$base.wav" "$FFMPEG" "$TARGET_LUFS" trim ${CLEAR:+"$CLEAR"} || exit 1
"$OGGENC" --quiet --quality 4 --serial 1 --output "$base.ogg" "$base.wav" || { echo "oggenc failed for \"$word\"" >&2; exit 1; }
rm -f "$base.txt" "$base.raw.wav" "$base.wav"
[ -s "$base.ogg" ] || { echo "no sound was made for \"$word\"" >&2; exit 1; }
printf "%s" "$made" > "$base.made"
'

# xargs exits non-zero when any word failed, which fails the build step.
tr '\t\n' '\0\0' < "$words" | xargs -0 -n 2 -P "$jobs" sh -c "$speak_one" sh

partial="$list.partial"
: > "$partial"
while IFS="$(printf '\t')" read -r word text; do
    [ -n "$word" ] && printf '%s%s\t%s\n' "${ASSET_PREFIX:-}" "$word" "$out_dir/$word.ogg" >> "$partial"
done < "$words"
mv "$partial" "$list"
