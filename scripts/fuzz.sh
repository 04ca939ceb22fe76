#!/usr/bin/env bash
# Builds the libFuzzer targets of the parameter, definitions and composition file readers with clang
# (AddressSanitizer and UndefinedBehaviorSanitizer on) and runs each for FUZZ_SECONDS seconds
# (60 by default) on a scratch copy of its seed corpus; the committed corpus stays as it is.
# Prints one line per target and exits non-zero on any finding: a crash, a sanitizer report, a
# leak, a failed check of the target or an input that takes too long. The input behind a
# finding is kept in build-fuzz/findings/<target>/, the fuzzer's output in build-fuzz/logs/.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh

seconds=${FUZZ_SECONDS:-60}
jobs=${FUZZ_JOBS:-$(nproc)}
targets=(parameter_file definitions_file composition_file)
build=build-fuzz

mkdir -p "$build/logs"
if ! CXX=clang++ cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        -DCURVANA_FUZZ=ON -DCURVANA_GUI=OFF -DCURVANA_TESTS=OFF -DCURVANA_BENCH=OFF \
        >"$build/logs/build.log" 2>&1 ||
    ! cmake --build "$build" -j "$jobs" --target "${targets[@]/%/_fuzz}" \
        >>"$build/logs/build.log" 2>&1; then
    tail -n 40 "$build/logs/build.log" >&2
    echo "fuzz: build failed (log: $build/logs/build.log)" >&2
    exit 1
fi

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

failed=0
for target in "${targets[@]}"; do
    corpus="$scratch/$target"
    findings="$build/findings/$target"
    log="$build/logs/$target.log"
    cp -r "fuzz/corpus/$target" "$corpus"
    rm -rf "$findings"
    mkdir -p "$findings"
    if "$build/bin/${target}_fuzz" "$corpus" -max_total_time="$seconds" -max_len=1048576 \
            -timeout=30 -dict=fuzz/file_lines.dict -artifact_prefix="$findings/" \
            -print_final_stats=1 >"$log" 2>&1; then
        runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
        echo "$target: ok, ${runs:-?} inputs in ${seconds} s, no findings"
    else
        failed=1
        reason=$(grep -m1 -E '^(==[0-9]+==ERROR|SUMMARY|fuzz check failed|.*runtime error)' \
            "$log" || true)
        echo "$target: FINDING: ${reason:-see log} (input in $findings/, log $log)"
    fi
done
exit "$failed"
