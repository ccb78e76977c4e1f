#!/bin/sh
# Compares ways of making the spoken words with the speech check: for each option (voice, flite's
# pace, clarifying filters) every word is spoken, trimmed and levelled by the build's own scripts,
# then decoded in a quiet room and in room noise at +10 and +5 dB SNR over five noise seeds.
# Writes a Markdown table of the shares recognised. Not part of CI: it takes about ten minutes on
# 8 cores (some 40 CPU minutes).
#
#   bench/speech_noise_options.sh BUILD_DIR OUT.md [JOBS]
#
# BUILD_DIR is a configured and built tree (its word list is read); the voices, FFmpeg, oggenc,
# espeak-ng and pocketsphinx_batch are taken from PATH.
set -eu

if [ "$#" -lt 2 ] || [ "$#" -gt 3 ]; then
    echo "usage: speech_noise_options.sh BUILD_DIR OUT.md [JOBS]" >&2
    exit 2
fi
build=$1 out=$2 jobs=${3:-8}
source_dir=$(cd "$(dirname "$0")/.." && pwd)
words=$build/tools/content_work/words.list
[ -s "$words" ] || { echo "speech_noise_options: no word list in $build; build it first" >&2; exit 1; }
work=$(mktemp -d "${TMPDIR:-/tmp}/speech_options.XXXXXX")
trap 'rm -rf "$work"' EXIT

presence6=equalizer=f=2500:t=o:w=2:g=6
presence8=equalizer=f=2500:t=o:w=2:g=8
presence10=equalizer=f=2500:t=o:w=2:g=10
low_cut=highpass=f=300:p=2
compress=acompressor=threshold=-24dB:ratio=2:attack=5:release=80:knee=6
shipped=$low_cut,$presence8,$compress

# name|voice|flite stretch|clarifying filters ("none": the words only trimmed and levelled)
options="plain flite-rms (the voice before)|flite-rms|1.15|none
flite-rms slower (1.25)|flite-rms|1.25|none
flite-rms slower still (1.40)|flite-rms|1.40|none
flite-rms, 1-4 kHz +6 dB|flite-rms|1.15|$presence6
flite-rms, 1-4 kHz +10 dB|flite-rms|1.15|$presence10
flite-rms, low cut 300 Hz|flite-rms|1.15|$low_cut
flite-rms, compressor 2:1|flite-rms|1.15|$compress
flite-rms, low cut + 1-4 kHz +6 dB|flite-rms|1.15|$low_cut,$presence6
flite-rms, low cut + 1-4 kHz +10 dB|flite-rms|1.15|$low_cut,$presence10
flite-rms, low cut + 1-4 kHz +6 dB + compressor, 1.25|flite-rms|1.25|$low_cut,$presence6,$compress
flite-rms, low cut + 1-4 kHz +8 dB + compressor, 1.25 (built)|flite-rms|1.25|$shipped
flite-rms, low cut + 1-4 kHz +10 dB + compressor|flite-rms|1.15|$low_cut,$presence10,$compress
flite-rms, low cut + 1-4 kHz +10 dB + compressor, 1.25|flite-rms|1.25|$low_cut,$presence10,$compress
flite-rms, low cut + 1-4 kHz +10 dB + compressor 3:1, 1.25|flite-rms|1.25|$low_cut,$presence10,acompressor=threshold=-24dB:ratio=3:attack=5:release=80:knee=6
plain flite-kal16|flite-kal16|1.15|none
flite-kal16, as built|flite-kal16|1.25|$shipped
plain flite-awb|flite-awb|1.15|none
flite-awb, as built|flite-awb|1.25|$shipped
plain flite-slt|flite-slt|1.15|none
plain flite-kal|flite-kal|1.15|none
plain festival-slt-hts|festival-slt-hts||none
festival-slt-hts, as built|festival-slt-hts||$shipped
plain espeak-ng|espeak-ng||none"

{
    echo "| option | quiet | +10 dB SNR | +5 dB SNR | mean length | loudness, LUFS (lowest to highest) |"
    echo "|---|---|---|---|---|---|"
} > "$out"
printf '%s\n' "$options" | while IFS='|' read -r name voice stretch clear; do
    case "$voice" in
        festival-*) synth=text2wave ;;
        flite-*) synth=flite ;;
        espeak-ng) synth=espeak-ng ;;
    esac
    rm -rf "$work/sounds"
    sh "$source_dir/tools/scripts/make_sounds.sh" "$words" "$work/sounds" "$work/sounds.list" "$jobs" "$voice" \
        "$synth" oggenc ffmpeg "$source_dir/tools/scripts/level_sound.sh" -18 "${stretch:-1.25}" "$clear"
    sh "$source_dir/tools/speech_check/speech_check.sh" "$work/sounds.list" "$source_dir/content/pronunciations.dict" \
        /usr/share/pocketsphinx/model/en-us "$jobs" ffmpeg pocketsphinx_batch 0 "10 5" "1 2 3 4 5" espeak-ng > "$work/result"
    awk -v name="$name" '
        /mean clip length/ { length_s = $5; loudness = $8 " (" $11 " to " $13 ")" }
        /words recognised as themselves/ { quiet = $9; gsub(/[()]/, "", quiet) }
        /room noise at \+10 dB/ { ten = $9 }
        /room noise at \+5 dB/ { five = $9 }
        END { printf "| %s | %s %% | %s %% | %s %% | %s s | %s |\n", name, quiet, ten, five, length_s, loudness }' \
        "$work/result" | tee -a "$out"
done
