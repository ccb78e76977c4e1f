#!/bin/sh
# Brings one sound to the app's common loudness (EBU R128 integrated loudness, in LUFS), so that
# spoken words, clicks and music all play at one level. With "trim", silence is first cut from
# both ends, keeping 50 ms so that soft starts such as "h" and "f" stay whole.
#
#   level_sound.sh IN OUT FFMPEG TARGET_LUFS trim|keep
#
# The gain is one constant for the whole sound (no compression), lowered where it would push the
# true peak above -1 dBTP, so nothing clips. OUT is 16-bit WAV at IN's sample rate.
set -eu

if [ "$#" -ne 5 ]; then
    echo "usage: level_sound.sh IN OUT FFMPEG TARGET_LUFS trim|keep" >&2
    exit 2
fi
in=$1 out=$2 ffmpeg=$3 target=$4 ends=$5

case "$ends" in
    trim)
        cut_silence="start_periods=1:start_threshold=-60dB:start_silence=0.05:detection=peak"
        trim_filter="silenceremove=$cut_silence,areverse,silenceremove=$cut_silence,areverse," ;;
    keep) trim_filter= ;;
    *) echo "level_sound: the last argument is \"trim\" or \"keep\", not \"$ends\"" >&2; exit 2 ;;
esac

# Integrated loudness needs at least one 400 ms block; a shorter sound is measured padded with
# silence, which is also how briefly it is heard.
measure=$("$ffmpeg" -nostdin -hide_banner -nostats -i "$in" \
    -af "${trim_filter}apad=whole_dur=0.4,ebur128=peak=true:framelog=verbose" -f null - 2>&1) || {
    echo "level_sound: cannot read $in" >&2
    exit 1
}
gain=$(printf '%s\n' "$measure" | awk -v target="$target" '
    /^ *I:/ { loudness = $2 }
    /^ *Peak:/ { peak = $2 }
    END { if (loudness == "" || peak == "" || loudness <= -70) exit 1
          gain = target - loudness
          if (peak + gain > -1) gain = -1 - peak
          printf "%.2f", gain }') || {
    echo "level_sound: $in is silent or could not be measured" >&2
    exit 1
}

"$ffmpeg" -nostdin -loglevel error -y -i "$in" -af "${trim_filter}volume=${gain}dB" -map_metadata -1 -bitexact -c:a pcm_s16le "$out" || {
    echo "level_sound: cannot write $out" >&2
    exit 1
}
