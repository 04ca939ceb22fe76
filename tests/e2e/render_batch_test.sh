#!/usr/bin/env bash
# A batch render of the examples, a figure with a note, a composition and a damaged file, two
# at a time: the damaged file is named and fails the batch (exit status 1), the note names its
# file, every other picture is written and is the very file the single render of the same
# figure writes, and a summary line ends it. Needs no display.
source "$(dirname "$0")/lib.sh"
[ $# -ge 1 ] || fail "usage: $0 PROGRAM"
root=$(cd "$(dirname "$0")/../.." && pwd)

figs="$E2E_TMP/figures"
out="$E2E_TMP/batch"
single="$E2E_TMP/single"
mkdir -p "$figs" "$single"
cp "$root"/examples/*.PAR "$figs/"
cp "$root/fuzz/corpus/composition_file/figure.curvana" "$figs/composed.curvana"
printf 'Curvana composition 1\r\nwindow 8055 6990 537 466\r\nsquare\r\n' >"$figs/broken.curvana"
# The clover with a note in the parameter file's last line.
{ cat "$root/examples/clover.PAR"; printf 'A note on this figure\r\n'; } >"$figs/noted.PAR"
[ "$(wc -l <"$figs/noted.PAR")" -eq 90 ] || fail "the note is not on line 90 of noted.PAR"
mapfile -t figures < <(find "$figs" -type f | sort)
[ "${#figures[@]}" -eq 9 ] || fail "expected 9 figures, found ${#figures[@]}"

status=0
"$1" --render "${figures[@]}" --output-dir "$out" --jobs 2 --size 300x250 \
    2>"$E2E_TMP/err.txt" || status=$?
cat "$E2E_TMP/err.txt"
[ "$status" -eq 1 ] || fail "exit status $status, not 1"
grep -qxF "curvana: $figs/broken.curvana: line 3: \"square\" is no step (figure, mark, background, clean or picture)" \
    "$E2E_TMP/err.txt" || fail "the damaged file is not named"
grep -qxF "curvana: $figs/noted.PAR: A note on this figure" "$E2E_TMP/err.txt" ||
    fail "the note does not name its file"
[ "$(tail -n 1 "$E2E_TMP/err.txt")" = "curvana: 8 of 9 pictures written to $out; 1 failed" ] ||
    fail "no summary line"
echo "the damaged file is named and fails the batch, the note names its file; the summary ends it"

[ ! -e "$out/broken.png" ] || fail "a picture of the damaged file"
[ "$(find "$out" -mindepth 1 | wc -l)" -eq 8 ] || fail "not 8 files in $out: $(ls -A "$out")"
[ "$(identify -format '%wx%h' "$out/rosette.png")" = 300x250 ] || fail "rosette.png is not 300x250"
for figure in "${figures[@]}"; do
    name=$(basename "${figure%.*}")
    [ "$name" = broken ] && continue
    size=(--size 300x250)
    # A composition keeps its window's size.
    [ "${figure##*.}" = curvana ] && size=()
    "$1" --render "$figure" --output "$single/$name.png" "${size[@]}" 2>/dev/null ||
        fail "the single render of $name failed"
    cmp -s "$single/$name.png" "$out/$name.png" || fail "$name.png differs from its single render"
done
echo "the 8 other pictures are those of the single render"
echo "2 passed, 0 failed"
