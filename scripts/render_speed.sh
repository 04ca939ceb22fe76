#!/usr/bin/env bash
# Times the render mode, whole process: a figure of a few points (the fixed cost), beside
# bench/png_only.c, a C program that only writes the same kind of 200 x 200 PNG with libpng
# (compiled here with `cc -O2 -lpng` when cc and libpng are there); and the two
# figures of bench/figures at 1000 x 1000 pixels: the 6.3-million-point dot figure (step 1)
# and its 62 833-point sibling (step 100), each without and with the points CSV; then the dot figure at --scale 4 and the small one as
# SVG; and, when Debian's python3-numpy and python3-pil are installed, the same two pictures
# drawn by bench/numpy_reference.py as a yardstick. Uses hyperfine when it is installed, else
# `time`.
#   bash scripts/render_speed.sh [PROGRAM]
set -euo pipefail
cd "$(dirname "$0")/.."
program=${1:-build/bin/curvana}
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
# The fixed cost of a render: a figure of 7 points, beside a program that does nothing and one
# that only writes such a picture.
cases=("/bin/true")
if cc -O2 bench/png_only.c -o "$out/png_only" -lpng 2>/dev/null; then
    cases+=("$out/png_only $out/only.png")
else
    echo "(bench/png_only.c left out: no cc or no libpng headers)" >&2
fi
cases+=("$program --render bench/few_points.PAR --output $out/few.png --size 200x200")
# A few milliseconds each, which this kind of machine varies by as much from run to run: many
# runs, taken in turns (one of each, then again), so that a slow spell of the machine falls on
# all three alike.
fixed=("${cases[@]}")
cases=()
for figure in bench/figures/dots_step100.PAR bench/figures/dots_step1.PAR; do
    base="$program --render $figure --output $out/picture.png --size 1000x1000"
    cases+=("$base" "$base --points $out/points.csv")
done
# Print size: the dot figure as a 4000 x 4000 picture (goal: within 2.5 times the 1000 x 1000
# render); SVG of the 62 833-point figure (goal: within 2 times its PNG render).
cases+=("$program --render bench/figures/dots_step1.PAR --output $out/print.png --size 1000x1000 --scale 4")
cases+=("$program --render bench/figures/dots_step100.PAR --output $out/figure.svg --size 1000x1000")
if /usr/bin/python3 -c 'import numpy, PIL' 2>/dev/null; then
    for step in 100 1; do
        cases+=("/usr/bin/python3 bench/numpy_reference.py $step $out/numpy.png")
    done
fi
if command -v hyperfine >/dev/null; then
    medians=()
    for ((round = 0; round < 10; ++round)); do
        for i in "${!fixed[@]}"; do
            hyperfine -N --warmup 3 --runs 30 --export-json "$out/fixed.json" "${fixed[$i]}" \
                >/dev/null
            medians[$i]+=" $(/usr/bin/python3 -c 'import json, sys
print(json.load(open(sys.argv[1]))["results"][0]["median"] * 1000)' "$out/fixed.json")"
        done
    done
    for i in "${!fixed[@]}"; do
        # shellcheck disable=SC2086
        echo "fixed cost: ${fixed[$i]}: middle of the medians of 10 turns of 30 runs: $(printf '%s\n' \
            ${medians[$i]} | sort -g | awk '{v[NR] = $1} END {printf "%.2f ms", v[int((NR + 1) / 2)]}')"
    done
    # Each run writes a new points file: emptying a 477 MB file left by the run before would be
    # timed as well.
    hyperfine -N --warmup 1 --runs 5 --prepare "rm -f $out/points.csv" "${cases[@]}"
else
    for c in "${fixed[@]}" "${cases[@]}"; do
        echo "$c"
        # shellcheck disable=SC2086
        time $c
    done
fi
