#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Wisplet developers
# SPDX-License-Identifier: MIT
# Builds every libFuzzer target (fuzz/<target>/main.cpp) with clang, the
# library instrumented too, under AddressSanitizer and UndefinedBehaviorSanitizer,
# and runs each for SECONDS from its seed corpus. Exits non-zero only on a
# finding: the input that found it is left in <build>/findings/<target>/;
# once mended, keep it in fuzz/<target>/corpus/ named for the fault.
#
#   scripts/fuzz.sh SECONDS [TARGET...]
#
# The targets run side by side, FUZZ_JOBS at a time (default: all of them),
# in the build folder FUZZ_BUILD_DIR (default: build/fuzz).
set -euo pipefail
cd "$(dirname "$0")/.."

seconds="${1:?usage: scripts/fuzz.sh SECONDS [TARGET...]}"
shift
if ! [[ "$seconds" =~ ^[0-9]+$ ]] || [ "$seconds" -eq 0 ]; then
    echo "fuzz.sh: SECONDS must be a positive number, not '$seconds'" >&2
    exit 2
fi

if ! command -v clang++ >/dev/null 2>&1; then
    sudo=""
    [ "$(id -u)" -eq 0 ] || sudo=sudo
    $sudo apt-get update
    $sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y clang
fi

if [ "$#" -gt 0 ]; then
    targets=("$@")
else
    targets=()
    for entry in fuzz/*/main.cpp; do
        targets+=("$(basename "$(dirname "$entry")")")
    done
fi

build="${FUZZ_BUILD_DIR:-build/fuzz}"
sanitizers="-fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer"
cmake -S . -B "$build" -G Ninja \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_CXX_COMPILER=clang++ \
    -DCMAKE_CXX_FLAGS="-fsanitize=fuzzer-no-link $sanitizers" \
    -DCMAKE_EXE_LINKER_FLAGS="$sanitizers" \
    -DCMAKE_SHARED_LINKER_FLAGS="$sanitizers" \
    -DWISPLET_BUILD_FUZZERS=ON \
    -DWISPLET_BUILD_TESTS=OFF -DWISPLET_BUILD_BENCH=OFF -DWISPLET_BUILD_EXAMPLES=OFF \
    -DWISPLET_BUILD_DESIGNER=OFF -DWISPLET_BUILD_RESOURCE_DRAWER=OFF >/dev/null
cmake --build "$build" -j "${FUZZ_BUILD_JOBS:-8}" --target "${targets[@]/#/fuzz_}"

# What each target reads at most: a property document is larger than the rest.
max_len() {
    case "$1" in
    propertybag) echo 65536 ;;
    *) echo 4096 ;;
    esac
}

run() {
    local target="$1"
    local work="$build/corpus/$target" findings="$build/findings/$target/"
    mkdir -p "$work" "$findings"
    # New inputs go to the work folder; the seeds in the tree are only read.
    # Output of the code under test is closed off (-close_fd_mask); the
    # fuzzer's own report still reaches the log.
    QT_QPA_PLATFORM=offscreen ASAN_OPTIONS="detect_leaks=1:${ASAN_OPTIONS:-}" \
        "$build/fuzz/fuzz_$target" -max_total_time="$seconds" -max_len="$(max_len "$target")" \
        -timeout=25 -rss_limit_mb=4096 -close_fd_mask=3 -print_final_stats=1 \
        -artifact_prefix="$findings" "$work" "fuzz/$target/corpus" >"$build/logs/$target.log" 2>&1
}

mkdir -p "$build/logs"
jobs_at_once="${FUZZ_JOBS:-${#targets[@]}}"
declare -A pids
for target in "${targets[@]}"; do
    while [ "$(jobs -rp | wc -l)" -ge "$jobs_at_once" ]; do
        wait -n || true
    done
    run "$target" &
    pids[$target]=$!
done

status=0
printf '%-16s %12s %9s %10s  %s\n' target runs seconds runs/s result
for target in "${targets[@]}"; do
    result=clean
    if ! wait "${pids[$target]}"; then
        result="FINDING: see $build/logs/$target.log and $build/findings/$target/"
        status=1
    fi
    log="$build/logs/$target.log"
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -n 1)
    time=$(sed -n 's/^Done [0-9]* runs in \([0-9]*\) second.*/\1/p' "$log" | tail -n 1)
    rate=$(sed -n 's/^stat::average_exec_per_sec: *//p' "$log" | tail -n 1)
    printf '%-16s %12s %9s %10s  %s\n' "$target" "${runs:--}" "${time:-$seconds}" "${rate:--}" "$result"
done
exit "$status"
