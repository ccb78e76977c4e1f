#!/bin/sh
# Measures how clearly the built word clips speak: every clip is decoded by an offline speech
# recogniser against a grammar of all the words, so it has to pick the right one of them. Prints
# the share recognised as themselves and each clip heard as something else, and fails when the
# share is below MIN_PERCENT. For listening comparisons it also prints the clips' mean length and
# their loudness (EBU R128).
#
#   speech_check.sh SOUNDS_LIST OUR_DICT MODEL_DIR JOBS FFMPEG POCKETSPHINX_BATCH MIN_PERCENT
#
# SOUNDS_LIST is the "word<TAB>clip" list the sound step writes. MODEL_DIR holds the acoustic
# model ("en-us/") and its dictionary ("cmudict-en-us.dict"); OUR_DICT adds the words that
# dictionary lacks and takes precedence over it.
set -eu

if [ "$#" -ne 7 ]; then
    echo "usage: speech_check.sh SOUNDS_LIST OUR_DICT MODEL_DIR JOBS FFMPEG POCKETSPHINX_BATCH MIN_PERCENT" >&2
    exit 2
fi
list=$1 our_dict=$2 model_dir=$3 jobs=$4 decoder=$6 min_percent=$7
export FFMPEG="$5"

work=$(mktemp -d "${TMPDIR:-/tmp}/speech_check.XXXXXX")
trap 'rm -rf "$work"' EXIT
export WORK="$work"

# Clips are numbered in list order: the decoder's control file cannot hold names with spaces.
awk -F '\t' 'NF >= 2 && $1 != "" { n++; print n "\t" $1 "\t" $2 }' "$list" > "$work/clips"
total=$(wc -l < "$work/clips")
[ "$total" -gt 0 ] || { echo "speech_check: no clips listed in $list" >&2; exit 1; }

# What the recogniser hears for a word: lower case, one token per spoken word.
awk -F '\t' '{ print $1 "\t" tolower($2) }' "$work/clips" > "$work/expected"
cut -f 2 "$work/expected" | tr ' ' '\n' | sort -u > "$work/tokens"

# A dictionary of just the grammar's tokens keeps the decoder's start-up short. Our entries come
# first and replace the shipped ones of the same word.
awk 'FNR == 1 { file++ }
     file == 1 { wanted[$0] = 1; next }
     { word = $1; sub(/\([0-9]+\)$/, "", word)
       if (!(word in wanted)) next
       if (file == 2) ours[word] = 1
       else if (word in ours) next
       print; found[word] = 1 }
     END { for (w in wanted) if (!(w in found)) { print w > "/dev/stderr"; missing = 1 }
           exit missing }' \
    "$work/tokens" "$our_dict" "$model_dir/cmudict-en-us.dict" > "$work/words.dict" 2> "$work/missing" || {
    echo "speech_check: no pronunciation for these words; add them to $our_dict:" >&2
    sed 's/^/  /' "$work/missing" >&2
    exit 1
}

{
    echo "#JSGF V1.0;"
    echo "grammar words;"
    printf 'public <word> = '
    cut -f 2 "$work/expected" | sort -u | awk 'NR > 1 { printf " | " } { printf "%s", $0 } END { print ";" }'
} > "$work/words.gram"

# The recogniser takes 16 kHz mono samples. A little silence on both sides stands for the quiet
# room the word is heard in and gives the decoder a start and an end to find. The loudness is
# measured from the same decoding, the way the build levels the sounds.
decode_one='
"$FFMPEG" -nostdin -hide_banner -nostats -i "$2" -af "apad=whole_dur=0.4,ebur128=framelog=verbose" -f null - \
    -af "adelay=300:all=1,apad=pad_dur=0.3" -ar 16000 -ac 1 -f s16le "$WORK/$1.raw" 2> "$WORK/$1.loudness" || {
    echo "speech_check: cannot decode $2:" >&2; cat "$WORK/$1.loudness" >&2; exit 1; }
'
cut -f 1,3 "$work/clips" | tr '\t\n' '\0\0' | xargs -0 -n 2 -P "$jobs" sh -c "$decode_one" sh
cut -f 1 "$work/clips" > "$work/control"

# Lengths from the decoded samples (2 bytes each at 16 kHz, less the added silence).
for id in $(cat "$work/control"); do
    printf '%s\t%s\n' "$(wc -c < "$work/$id.raw")" \
        "$(awk '/^ *I:/ { value = $2 } END { print value }' "$work/$id.loudness")"
done | awk -F '\t' '{ seconds = $1 / 32000 - 0.6; length_sum += seconds
                      if (NR == 1 || $2 < low) low = $2; if (NR == 1 || $2 > high) high = $2; loud_sum += $2 }
                    END { printf "speech_check: mean clip length %.2f s; loudness %.1f LUFS mean, %.1f to %.1f\n",
                                 length_sum / NR, loud_sum / NR, low, high }'

# Each decoder takes every JOBS-th clip, so the model is loaded once per process.
i=0 pids=
while [ "$i" -lt "$jobs" ]; do
    "$decoder" -hmm "$model_dir/en-us" -dict "$work/words.dict" -jsgf "$work/words.gram" \
        -ctl "$work/control" -ctloffset "$i" -ctlincr "$jobs" -adcin yes -cepdir "$work" -cepext .raw \
        -hyp "$work/hyp.$i" -logfn "$work/log.$i" &
    pids="$pids $!"
    i=$((i + 1))
done
failed=0
for pid in $pids; do
    wait "$pid" || failed=1
done
[ "$failed" -eq 0 ] || { echo "speech_check: the recogniser failed; its log:" >&2; cat "$work"/log.* >&2; exit 1; }

# A hypothesis line is "words heard (id score)"; nothing heard leaves the words empty.
cat "$work"/hyp.* | awk '{ id = $(NF - 1); sub(/^\(/, "", id); $(NF - 1) = ""; $NF = ""
                           sub(/ +$/, ""); print id "\t" $0 }' > "$work/heard"

awk -F '\t' -v min="$min_percent" -v total="$total" '
    FNR == NR { heard[$1] = $2; next }
    { said = $2; got = ($1 in heard) ? heard[$1] : ""
      if (got == said) right++
      else wrong = wrong sprintf("  %s heard as \"%s\"\n", said, got) }
    END { share = 100 * right / total
          printf "speech_check: %d of %d words recognised as themselves (%.1f %%)\n", right, total, share
          if (wrong != "") printf "heard as something else:\n%s", wrong
          if (share < min) { printf "speech_check: below %s %%\n", min; exit 1 } }' \
    "$work/heard" "$work/expected"
