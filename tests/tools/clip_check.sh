#!/bin/sh
# Measures every spoken clip of the given sound lists ("asset<TAB>file", as the content build
# writes them) with FFmpeg and fails on a clip no longer than 0.2 s or as good as silent (below
# -40 LUFS, where the build brings every word to the common level). Prints per list the clips'
# integrated loudness (EBU R128, measured padded to 0.4 s as the levelling measures it) and
# length: the lowest, the median and the highest. One FFmpeg run measures a whole list, each
# clip through a loudness meter of its own.
#
#   clip_check.sh FFMPEG LIST...
set -eu

if [ "$#" -lt 2 ]; then
    echo "usage: clip_check.sh FFMPEG LIST..." >&2
    exit 2
fi
ffmpeg=$1
shift
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
status=0
for list in "$@"; do
    [ -s "$list" ] || { echo "clip_check: no sound list $list" >&2; exit 1; }
    cut -f2 "$list" > "$work/files"
    (
        # The inputs, their meters and one null output per meter, built up as the arguments.
        set --
        graph= n=0
        while IFS= read -r file; do
            set -- "$@" -i "$file"
            graph="$graph[$n:a]apad=whole_dur=0.4,ebur128[o$n];"
            n=$((n + 1))
        done < "$work/files"
        graph=${graph%;}
        i=0
        while [ "$i" -lt "$n" ]; do
            set -- "$@" -map "[o$i]" -f null -
            i=$((i + 1))
        done
        "$ffmpeg" -nostdin -hide_banner -nostats -filter_complex "$graph" "$@" > "$work/measure" 2>&1
    ) || { echo "clip_check: cannot measure the clips of $list:" >&2; tail -n 5 "$work/measure" >&2; exit 1; }
    # The meter of input i is the graph's filter 2i + 1; FFmpeg may print a meter's summary twice
    # (a first, empty one while it sets the graph up), so its last one counts.
    awk '
        /^Input #[0-9]+,/ { input = substr($2, 2) + 0 }
        /^ *Duration: / { split($2, t, /[:,]/); length_of[input] = t[1] * 3600 + t[2] * 60 + t[3] }
        /Parsed_ebur128_[0-9]+ @.*Summary:/ { match($0, /ebur128_[0-9]+/); meter = (substr($0, RSTART + 8, RLENGTH - 8) - 1) / 2 }
        /^ *I: / && meter != "" { loud[meter] = $2; meter = "" }
        END { for (i = 0; i <= input; i++) printf "%s %.3f\n", (i in loud) ? loud[i] : "none", length_of[i] + 0 }
    ' "$work/measure" | paste -d ' ' - "$work/files" > "$work/figures"
    bad=$(awk '$1 == "none" || $1 + 0 < -40 || $2 + 0 <= 0.2' "$work/figures")
    if [ -n "$bad" ] || [ "$(wc -l < "$work/figures")" -ne "$(wc -l < "$work/files")" ]; then
        echo "clip_check: $list: clips that are silent, 0.2 s or shorter, or unmeasured (LUFS, seconds, file):" >&2
        printf '%s\n' "$bad" >&2
        status=1
    fi
    sort -k2,2n "$work/figures" | awk '{ print $2 }' > "$work/lengths"
    sort -k1,1n "$work/figures" | awk '{ print $1 }' | paste -d ' ' - "$work/lengths" | awk -v list="$(basename "$list")" '
        { loud[NR] = $1; len[NR] = $2 }
        END { n = NR; m = int((n + 1) / 2)
              printf "clip_check: %s: %d clips, loudness %.1f / %.1f / %.1f LUFS (lowest / median / highest), length %.2f / %.2f / %.2f s\n",
                  list, n, loud[1], loud[m], loud[n], len[1], len[m], len[n] }'
done
exit $status
