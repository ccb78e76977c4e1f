#!/bin/sh
# Brings one sound to the app's common loudness (EBU R128 integrated loudness, in LUFS), so that
# spoken words, clicks and music all play at one level.
#
#   level_sound.sh IN OUT FFMPEG TARGET_LUFS trim|keep [CLEAR]
#
# "trim" is for a spoken word. Silence is first cut from both ends, keeping 50 ms so that soft
# starts such as "h" and "f" stay whole; a faint blip the voice makes before a word that begins
# with a vowel, apart from the word by a stretch of near-silence, is cut with it, so that the word
# starts when it is heard. The word is then made to carry across a noisy room, the way clear
# speech is processed for broadcast: the low end, which room noise covers and phone speakers do
# not play, is rolled off below 300 Hz, the 1-4 kHz band that carries the consonants is raised,
# and a light compressor (2:1) lifts the quiet consonants towards the vowels. CLEAR replaces these
# filters (FFmpeg's filter syntax, "none" for none) when processing is compared; the words are
# first brought to a -6 dBFS peak, so that the compressor works alike on every voice.
#
# The gain is one constant for the whole sound, lowered where it would push the true peak above
# -1 dBTP, so nothing clips; a spoken word's highest peaks are limited instead, up to 6 dB. OUT is
# 16-bit WAV at IN's sample rate.
set -eu

if [ "$#" -ne 5 ] && [ "$#" -ne 6 ]; then
    echo "usage: level_sound.sh IN OUT FFMPEG TARGET_LUFS trim|keep [CLEAR]" >&2
    exit 2
fi
in=$1 out=$2 ffmpeg=$3 target=$4 ends=$5
clear=${6:-highpass=f=300:p=2,equalizer=f=2500:t=o:w=2:g=8,acompressor=threshold=-24dB:ratio=2:attack=5:release=80:knee=6}
[ "$clear" = none ] && clear=anull

case "$ends" in
    trim | keep) ;;
    *) echo "level_sound: the last argument is \"trim\" or \"keep\", not \"$ends\"" >&2; exit 2 ;;
esac

shape= limit= over=0
if [ "$ends" = trim ]; then
    # The peak of every short stretch (100 samples, a few milliseconds) with its time. Anything
    # above -60 dBFS is sound. A run of sound is its own part when near-silence of at least 60 ms
    # lies between it and the next; a first part more than 35 dB below the word's peak is a blip.
    frames=$("$ffmpeg" -nostdin -hide_banner -loglevel error -i "$in" -af \
        "asetnsamples=n=100:p=0,astats=metadata=1:reset=1:measure_perchannel=none:measure_overall=Peak_level,ametadata=mode=print:key=lavfi.astats.Overall.Peak_level:file=-" \
        -f null -) || {
        echo "level_sound: cannot read $in" >&2
        exit 1
    }
    bounds=$(printf '%s\n' "$frames" | awk -F '[ =:]+' '
        /^frame:/ { for (i = 1; i < NF; i++) if ($i == "pts_time") time = $(i + 1) + 0 }
        /Peak_level=/ { peak = $NF; if (peak == "-inf" || peak == "inf" || peak == "nan") peak = -200
                        n++; at[n] = time; level[n] = peak + 0; if (n > 1) step = at[n] - at[n - 1] }
        END { threshold = -60; gap = 0.06; keep = 0.05
              top = -200; for (i = 1; i <= n; i++) if (level[i] > top) top = level[i]
              if (n == 0 || top <= threshold) exit 1
              first = 0; last = 0; part_start = 0; part_peak = -200
              for (i = 1; i <= n; i++) {
                  if (level[i] <= threshold) continue
                  if (part_start == 0 || at[i] - at[last] - step >= gap) {
                      # A new part; the one before it was a blip if it was the first and faint.
                      if (first == part_start && part_start != 0 && part_peak < top - 35) first = i
                      part_start = i; part_peak = -200
                      if (first == 0) first = i
                  }
                  if (level[i] > part_peak) part_peak = level[i]
                  last = i
              }
              start = at[first] - keep; if (start < 0) start = 0
              printf "%.5f %.5f %.2f\n", start, at[last] + step + keep, -6 - top }') || {
        echo "level_sound: $in is silent or could not be read" >&2
        exit 1
    }
    set -- $bounds
    shape="atrim=start=$1:end=$2,aformat=sample_fmts=flt,volume=$3dB,$clear,"
    # A word whose few highest peaks would stand above -1 dBTP at the common loudness has them
    # held down to -3 dBFS by a limiter (by 6 dB at the most) rather than being made quieter.
    limit=",alimiter=limit=0.7079:attack=2:release=30:level=false:latency=true" over=6
fi

# Integrated loudness needs at least one 400 ms block; a shorter sound is measured padded with
# silence, which is also how briefly it is heard.
measure=$("$ffmpeg" -nostdin -hide_banner -nostats -i "$in" \
    -af "${shape}apad=whole_dur=0.4,ebur128=peak=true:framelog=verbose" -f null - 2>&1) || {
    echo "level_sound: cannot read $in" >&2
    exit 1
}
gain=$(printf '%s\n' "$measure" | awk -v target="$target" -v over="$over" '
    /^ *I:/ { loudness = $2 }
    /^ *Peak:/ { peak = $2 }
    END { if (loudness == "" || peak == "" || loudness <= -70) exit 1
          gain = target - loudness
          if (peak + gain > -1 + over) gain = -1 + over - peak
          printf "%.2f", gain }') || {
    echo "level_sound: $in is silent or could not be measured" >&2
    exit 1
}

"$ffmpeg" -nostdin -loglevel error -y -i "$in" -af "${shape}volume=${gain}dB$limit" -map_metadata -1 -bitexact -c:a pcm_s16le "$out" || {
    echo "level_sound: cannot write $out" >&2
    exit 1
}
