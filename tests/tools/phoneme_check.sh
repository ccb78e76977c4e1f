#!/bin/sh
# Compares how espeak-ng reads every word of the built word lists with the golden phoneme table,
# so that a changed dictionary or a mistyped word fails here instead of being heard by a child.
#
#   phoneme_check.sh ESPEAK GOLDEN WORDS_DIR JOBS LANGUAGE=VOICE... [--write]
#
# WORDS_DIR holds words_LANGUAGE.list ("word<TAB>text to speak", as the content build writes it);
# GOLDEN has one "language<TAB>word<TAB>text<TAB>phonemes" line per word (espeak-ng -q -x with the
# language's voice). --write makes GOLDEN anew from what espeak-ng says now, for a change made on
# purpose; look at the difference before committing it.
set -eu

if [ "$#" -lt 5 ]; then
    echo "usage: phoneme_check.sh ESPEAK GOLDEN WORDS_DIR JOBS LANGUAGE=VOICE... [--write]" >&2
    exit 2
fi
espeak=$1 golden=$2 words_dir=$3 jobs=$4
shift 4
write=no
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
: > "$work/now.tsv"
for pair in "$@"; do
    if [ "$pair" = --write ]; then write=yes; continue; fi
    language=${pair%%=*} voice=${pair#*=}
    list="$words_dir/words_$language.list"
    [ -s "$list" ] || { echo "phoneme_check: no word list $list" >&2; exit 1; }
    # One reading per word; the text reaches espeak-ng as an argument after "--", never as an option.
    n=0
    while IFS="$(printf '\t')" read -r word text; do
        n=$((n + 1))
        printf '%s\t%s\t%s\t%s\0' "$n" "$language" "$word" "$text"
    done < "$list" | ESPEAK="$espeak" VOICE="$voice" OUT="$work" xargs -0 -n 1 -P "$jobs" sh -c '
        IFS="$(printf "\t")"
        set -- $1
        phonemes=$("$ESPEAK" -q -x -v "$VOICE" -- "$4" | tr -s " \n" "  " | sed "s/^ *//; s/ *$//")
        printf "%s\t%s\t%s\t%s\n" "$2" "$3" "$4" "$phonemes" > "$OUT/$2.$1"
    ' sh
    for file in $(ls "$work" | grep "^$language\." | sort -t. -k2 -n); do cat "$work/$file"; done >> "$work/now.tsv"
done

if [ "$write" = yes ]; then
    cp "$work/now.tsv" "$golden"
    echo "phoneme_check: wrote $(wc -l < "$golden") readings to $golden"
    exit 0
fi
if ! diff -u "$golden" "$work/now.tsv" > "$work/diff"; then
    echo "phoneme_check: espeak-ng now reads these words differently from $golden" \
        "(- golden, + now; run with --write once the new reading is checked):" >&2
    grep '^[-+][^-+]' "$work/diff" >&2
    exit 1
fi
echo "phoneme_check: $(wc -l < "$golden") readings as in $golden"
