#!/usr/bin/env bash
# Pictures a second of a batch: makes COUNT (default 1000) parameter files from examples/,
# each with its second line (Frequency X) moved a little, and renders them at 400 x 400:
#   - in one command, `--render ... --output-dir DIR --jobs 2` (and --jobs 1),
#   - with one process per figure, two at a time (`xargs -P 2`) and one after another.
# Uses hyperfine (one run each; RUNS=N for more) when it is installed, else `date +%s.%N`.
#   bash scripts/batch_speed.sh [PROGRAM]
#   COUNT=100 bash scripts/batch_speed.sh      # a quick look
set -euo pipefail
cd "$(dirname "$0")/.."
program=$(realpath "${1:-build/bin/curvana}")
count=${COUNT:-1000}
runs=${RUNS:-1}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

mkdir -p "$work/figures"
examples=(examples/*.PAR)
for ((i = 0; i < count; ++i)); do
    example=${examples[i % ${#examples[@]}]}
    name=$(basename "$example" .PAR)
    # Frequency X plus i/1000: every figure differs from the others.
    awk -v add="$i" 'NR == 2 { sub(/\r$/, ""); printf "%s\r\n", ($0 == "" ? 0 : $0) + add / 1000; next } { print }' \
        "$example" >"$work/figures/$(printf '%04d' "$i")-$name.PAR"
done
ls "$work/figures"/*.PAR >"$work/list"
[ "$(wc -l <"$work/list")" -eq "$count" ] || { echo "could not make $count figures" >&2; exit 1; }

size=400x400
# Each case leaves its pictures in a folder of its own, emptied before each run.
declare -A cases=(
    ["batch, --jobs 2"]="'$program' --render $work/figures/*.PAR --output-dir $work/out --jobs 2 --size $size 2>/dev/null"
    ["batch, --jobs 1"]="'$program' --render $work/figures/*.PAR --output-dir $work/out --jobs 1 --size $size 2>/dev/null"
    ["one process each, xargs -P 2"]="xargs -P 2 -I{} sh -c 'f={}; n=\${f##*/}; exec \"$program\" --render \"\$f\" --output \"$work/out/\${n%.PAR}.png\" --size $size 2>/dev/null' <$work/list"
    ["one process each, one after another"]="while read -r f; do n=\${f##*/}; '$program' --render \"\$f\" --output \"$work/out/\${n%.PAR}.png\" --size $size 2>/dev/null; done <$work/list"
)
order=("batch, --jobs 2" "batch, --jobs 1" "one process each, xargs -P 2" "one process each, one after another")

echo "$count figures at $size, $(nproc) processors"
for label in "${order[@]}"; do
    command=${cases[$label]}
    if command -v hyperfine >/dev/null; then
        # A figure that reports a drawing error ends with status 1; its picture is still there.
        hyperfine --runs "$runs" --style none --ignore-failure --shell bash \
            --prepare "rm -rf '$work/out'; mkdir -p '$work/out'" \
            --export-json "$work/time.json" "$command" >/dev/null
        seconds=$(python3 -c 'import json,sys; print(json.load(open(sys.argv[1]))["results"][0]["mean"])' "$work/time.json")
    else
        rm -rf "$work/out"
        mkdir -p "$work/out"
        start=$(date +%s.%N)
        bash -c "$command" || true
        seconds=$(echo "$(date +%s.%N) - $start" | bc -l)
    fi
    written=$(find "$work/out" -name '*.png' | wc -l)
    printf '%-38s %7.1f s  %6.1f pictures/s  (%d written)\n' "$label" "$seconds" \
        "$(echo "$written / $seconds" | bc -l)" "$written"
done
