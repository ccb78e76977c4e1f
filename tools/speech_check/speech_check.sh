#!/bin/sh
# Measures how clearly the built word clips speak: every clip is decoded by an offline speech
# recogniser against a grammar of all the words, so it has to pick the right one of them. Prints
# the share recognised as themselves and each clip heard as something else, and fails when the
# share is below MIN_PERCENT. For listening comparisons it also prints the clips' mean length and
# their loudness (EBU R128).
#
#   speech_check.sh SOUNDS_LIST OUR_DICT MODEL_DIR JOBS FFMPEG POCKETSPHINX_BATCH MIN_PERCENT
#                   [SNRS SEEDS ESPEAK_NG]
#
# SOUNDS_LIST is the "word<TAB>clip" list the sound step writes. MODEL_DIR holds the acoustic
# model ("en-us/") and its dictionary ("cmudict-en-us.dict"); OUR_DICT adds the words that
# dictionary lacks and takes precedence over it.
#
# With SNRS (signal-to-noise ratios in dB, such as "10 5"), SEEDS (positive integers, such as
# "1 2 3") and the espeak-ng program, every clip is also heard in room noise: the steady hum of a
# room (pink noise rolled off above 2 kHz) and four people talking at once (other voices, made
# with espeak-ng, saying everyday sentences), the two equally loud. The speech keeps its own
# level and the noise is set that many dB below the clips' mean loudness. The share recognised in
# noise is printed for each ratio, averaged over the seeds, and passes or fails nothing: only the
# quiet room has a lowest share. The same seeds give the same noise on every run.
set -eu

if [ "$#" -ne 7 ] && [ "$#" -ne 10 ]; then
    echo "usage: speech_check.sh SOUNDS_LIST OUR_DICT MODEL_DIR JOBS FFMPEG POCKETSPHINX_BATCH MIN_PERCENT [SNRS SEEDS ESPEAK_NG]" >&2
    exit 2
fi
list=$1 our_dict=$2 model_dir=$3 jobs=$4 decoder=$6 min_percent=$7
snrs=${8:-} seeds=${9:-} espeak=${10:-}
export FFMPEG="$5"
for value in $snrs; do
    case "$value" in
        '' | *[!0-9.-]* | *-*-* | ?*-*) echo "speech_check: \"$value\" is not a ratio in dB" >&2; exit 2 ;;
    esac
done
for value in $seeds; do
    case "$value" in
        '' | *[!0-9]* | 0) echo "speech_check: \"$value\" is not a positive whole number" >&2; exit 2 ;;
    esac
done
if [ -n "$snrs" ] && [ -z "$seeds" ]; then
    echo "speech_check: noise ratios need at least one seed" >&2
    exit 2
fi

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

# The recogniser takes 16 kHz mono samples. A little silence on both sides stands for the room the
# word is heard in and gives the decoder a start and an end to find; it is made up to whole 10 ms
# frames, the decoder's unit. The loudness is measured from the same decoding, the way the build
# levels the sounds.
decode_one='
"$FFMPEG" -nostdin -hide_banner -nostats -i "$3" -af "apad=whole_dur=0.4,ebur128=framelog=verbose" -f null - \
    -af "adelay=300:all=1,apad=pad_dur=0.3" -ar 16000 -ac 1 -f s16le "$WORK/$1$2.raw" 2> "$WORK/$1$2.loudness" || {
    echo "speech_check: cannot decode $3:" >&2; cat "$WORK/$1$2.loudness" >&2; exit 1; }
bytes=$(wc -c < "$WORK/$1$2.raw")
head -c $(((320 - bytes % 320) % 320)) /dev/zero >> "$WORK/$1$2.raw"
'
cut -f 1,3 "$work/clips" | sed 's/^/c\t/' | tr '\t\n' '\0\0' | xargs -0 -n 3 -P "$jobs" sh -c "$decode_one" sh

# Lengths from the decoded samples (2 bytes each at 16 kHz, less the added silence; the rounding
# to whole frames adds under 10 ms), and the clips' mean loudness, the speech level the noise is
# set against.
for id in $(cut -f 1 "$work/clips"); do
    printf '%s\t%s\n' "$(wc -c < "$work/c$id.raw")" \
        "$(awk '/^ *I:/ { value = $2 } END { print value }' "$work/c$id.loudness")"
done | awk -F '\t' '{ seconds = $1 / 32000 - 0.6; length_sum += seconds
                      if (NR == 1 || $2 < low) low = $2; if (NR == 1 || $2 > high) high = $2; loud_sum += $2 }
                    END { printf "speech_check: mean clip length %.2f s; loudness %.1f LUFS mean, %.1f to %.1f\n",
                                 length_sum / NR, loud_sum / NR, low, high
                          printf "%.2f\n", loud_sum / NR > "'"$work/speech_level"'" }'

# All clips are strung together in one stream that the decoder reads a clip at a time: the
# control file names each clip's frames (100 a second) and an utterance id "condition-clip".
for id in $(cut -f 1 "$work/clips"); do
    printf '%s\t%s\n' "$id" "$(($(wc -c < "$work/c$id.raw") / 320))"
done > "$work/frames"
cut -f 1 "$work/clips" | sed "s|^|$work/c|; s|\$|.raw|" | xargs cat > "$work/quiet.raw"
controls() { awk -v name="$1" '{ print name, start + 0, start + $2, name "-" $1; start += $2 }' "$work/frames"; }
controls quiet > "$work/control"
conditions=quiet

# Room noise, one stream per seed, as long as the clips' stream. The four talkers are other voices
# of espeak-ng, each saying its own few sentences over and over, from a point drawn from the seed
# by a small generator of our own, so that it is the same whichever awk runs it.
if [ -n "$snrs" ]; then
    samples=$(($(wc -c < "$work/quiet.raw") / 2))
    level=$(cat "$work/speech_level")
    talker=0
    while IFS='|' read -r voice text; do
        talker=$((talker + 1))
        printf '%s\n' "$text" | "$espeak" -v "$voice" -s 165 --stdin -w "$work/talker$talker.wav" || {
            echo "speech_check: $espeak cannot speak for the noise" >&2; exit 1; }
        "$FFMPEG" -nostdin -loglevel error -i "$work/talker$talker.wav" -ar 16000 -ac 1 -f s16le "$work/talker$talker.raw" || {
            echo "speech_check: cannot read the talkers' speech" >&2; exit 1; }
    done <<'TALKERS'
en-us+m3|Did you see where I put the car keys? They were on the table next to the bread this morning. No, not that table, the one by the window. Can you turn the radio down a little, please? I cannot hear myself think.
en-us+f2|We need eggs and butter and something for dinner tomorrow. Maybe pasta again, the children liked it last time. Remember to call your mother back, she rang twice while you were out in the garden.
en-gb+f4|Look at this picture I drew at school today. That is our house and that is the dog and that is me on the swing. My teacher said it was the best one. Can I have some juice now? I am really thirsty.
en-us+m1|The traffic was terrible on the way home, there was a lorry stuck under the bridge again. I think I will take the train next week. Have you seen the weather for the weekend? It looks like rain on Saturday.
TALKERS
    for seed in $seeds; do
        for talker in 1 2 3 4; do
            bytes=$(wc -c < "$work/talker$talker.raw")
            skip=$(awk -v state=$((seed * 7919 + talker * 104729)) -v bytes="$bytes" 'BEGIN {
                for (i = 0; i < 3; i++) state = (state * 16807) % 2147483647
                print 2 * int(state / 2147483647 * bytes / 2) }')
            { tail -c +$((skip + 1)) "$work/talker$talker.raw"
              made=$((bytes - skip))
              while [ "$made" -lt $((samples * 2)) ]; do cat "$work/talker$talker.raw"; made=$((made + bytes)); done
            } > "$work/stream$talker.raw"
        done
        # The two parts are measured alone first and then each set 3 dB below the noise level.
        "$FFMPEG" -nostdin -hide_banner -nostats \
            -f s16le -ar 16000 -ac 1 -i "$work/stream1.raw" -f s16le -ar 16000 -ac 1 -i "$work/stream2.raw" \
            -f s16le -ar 16000 -ac 1 -i "$work/stream3.raw" -f s16le -ar 16000 -ac 1 -i "$work/stream4.raw" \
            -filter_complex "[0][1][2][3]amerge=inputs=4,pan=mono|c0=c0+c1+c2+c3,atrim=end_sample=$samples,asplit[b][bm];
                anoisesrc=color=pink:seed=$seed:amplitude=0.25:sample_rate=16000,highpass=f=50,lowpass=f=2000,atrim=end_sample=$samples,asplit[h][hm];
                [bm]ebur128=framelog=verbose[bo];[hm]ebur128=framelog=verbose[ho]" \
            -map "[b]" -f s16le "$work/babble$seed.raw" -map "[h]" -f s16le "$work/hum$seed.raw" \
            -map "[bo]" -f null - -map "[ho]" -f null - 2> "$work/noise$seed.log" || {
            echo "speech_check: cannot make the noise:" >&2; cat "$work/noise$seed.log" >&2; exit 1; }
        # Each meter reports at its end under its own name, numbered in the order of the graph.
        gains=$(awk '/Parsed_ebur128_[0-9]+ .*Summary/ { meter = $1; sub(/.*_/, "", meter) }
                     /^ *I:/ && meter != "" { loudness[meter] = $2; meter = "" }
                     END { n = 0; for (m in loudness) number[++n] = m + 0
                           if (n != 2) exit 1
                           if (number[1] > number[2]) { t = number[1]; number[1] = number[2]; number[2] = t }
                           print loudness[number[1]], loudness[number[2]] }' "$work/noise$seed.log") || {
            echo "speech_check: the noise could not be measured:" >&2; cat "$work/noise$seed.log" >&2; exit 1; }
        set -- $gains
        babble_loudness=$1 hum_loudness=$2
        mixes= maps=
        for snr in $snrs; do
            gain() { awk -v level="$level" -v snr="$snr" -v part="$1" 'BEGIN { printf "%.6f", 10 ^ ((level - snr - 3 - part) / 20) }'; }
            mixes="$mixes;[m$snr]pan=mono|c0=c0+$(gain "$babble_loudness")*c1+$(gain "$hum_loudness")*c2[o$snr]"
            maps="$maps -map [o$snr] -f s16le $work/noise${seed}_$snr.raw"
            conditions="$conditions noise${seed}_$snr"
            controls "noise${seed}_$snr" >> "$work/control"
        done
        split=$(for snr in $snrs; do printf '[m%s]' "$snr"; done)
        # shellcheck disable=SC2086 # the outputs are words on purpose
        "$FFMPEG" -nostdin -loglevel error -y \
            -f s16le -ar 16000 -ac 1 -i "$work/quiet.raw" -f s16le -ar 16000 -ac 1 -i "$work/babble$seed.raw" \
            -f s16le -ar 16000 -ac 1 -i "$work/hum$seed.raw" \
            -filter_complex "[0][1][2]amerge=inputs=3,asplit=$(echo $snrs | wc -w)$split$mixes" $maps || {
            echo "speech_check: cannot mix the noise" >&2; exit 1; }
        rm -f "$work/babble$seed.raw" "$work/hum$seed.raw" "$work"/stream?.raw
    done
fi

# Each decoder takes its own share of the control lines, so the model is loaded once per process
# and every clip decoded once in every condition.
i=0 pids=
while [ "$i" -lt "$jobs" ]; do
    awk -v jobs="$jobs" -v part="$i" '(NR - 1) % jobs == part' "$work/control" > "$work/control.$i"
    if [ -s "$work/control.$i" ]; then
        "$decoder" -hmm "$model_dir/en-us" -dict "$work/words.dict" -jsgf "$work/words.gram" \
            -ctl "$work/control.$i" -adcin yes -cepdir "$work" -cepext .raw \
            -hyp "$work/hyp.$i" -logfn "$work/log.$i" &
        pids="$pids $!"
    fi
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

# The quiet room's share passes or fails; each noise ratio's share is the mean over the seeds.
awk -F '\t' -v min="$min_percent" -v total="$total" -v conditions="$conditions" '
    FNR == NR { heard[$1] = $2; next }
    { said[$1] = $2 }
    END { n = split(conditions, condition, " ")
          for (c = 1; c <= n; c++)
              for (id = 1; id <= total; id++) {
                  key = condition[c] "-" id; got = (key in heard) ? heard[key] : ""
                  if (got == said[id]) right[condition[c]]++
                  else if (condition[c] == "quiet") wrong = wrong sprintf("  %s heard as \"%s\"\n", said[id], got)
              }
          for (c = 2; c <= n; c++) {
              snr = condition[c]; sub(/^noise[0-9]+_/, "", snr); seed = condition[c]; sub(/^noise/, "", seed); sub(/_.*/, "", seed)
              if (!(snr in runs)) order[++ratios] = snr
              runs[snr]++; sum[snr] += 100 * right[condition[c]] / total
              each[snr] = each[snr] sprintf(" %.1f", 100 * right[condition[c]] / total); seeds[snr] = seeds[snr] " " seed
          }
          share = 100 * right["quiet"] / total
          printf "speech_check: %d of %d words recognised as themselves (%.1f %%)\n", right["quiet"], total, share
          for (r = 1; r <= ratios; r++)
              printf "speech_check: in room noise at %+g dB SNR %.1f %% recognised (seeds%s:%s)\n",
                     order[r], sum[order[r]] / runs[order[r]], seeds[order[r]], each[order[r]]
          if (wrong != "") printf "heard as something else:\n%s", wrong
          if (share < min) { printf "speech_check: below %s %%\n", min; exit 1 } }' \
    "$work/heard" "$work/expected"
