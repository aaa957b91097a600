#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Wisplet developers
# SPDX-License-Identifier: MIT
# Runs every benchmark offscreen, then on a private Xvfb + openbox display
# (scripts/with-display.sh, a fresh one per program), and writes one JSON
# file of all their results with what the machine was and how busy it was.
#   bench/run-all.sh [--soak] [OUTPUT]      (default OUTPUT: build/bench-results.json)
# It builds the default preset first (a no-op when it is up to date). A
# program that misses a goal, fails or crashes does not stop the run: each
# goal is recorded as met or missed, and the script exits 1 when any was
# missed or any program did not end cleanly. --soak adds the soak (under X;
# it takes several minutes per balloon kind). scripts/plot-bench draws the
# file; docs/PERFORMANCE.md says what each figure means.
set -uo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
soak=""
if [ "${1:-}" = "--soak" ]; then
    soak=1
    shift
fi
output=${1:-$root/build/bench-results.json}
build=$root/build/default
# A program that hangs ends here; the slowest, bench_wait_cpu, takes about a
# minute, the soak ten or more.
limit=900
soak_limit=3600

cd "$root" || exit 2
if [ ! -f "$build/build.ninja" ]; then
    cmake --preset default >/dev/null || exit 2
fi
cmake --build --preset default -j8 >/dev/null || { echo "run-all: the build failed" >&2; exit 2; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

offscreen=(bench_firstpaint bench_promptscale bench_formscale bench_wait_cpu bench_placement bench_colourkeyshape)
onscreen=("${offscreen[@]}" bench_startup bench_follow)
[ -n "$soak" ] && onscreen+=(soak)

started=$(date -u +%Y-%m-%dT%H:%M:%SZ)
load_before=$(cut -d' ' -f1-3 /proc/loadavg)

# One program on one platform: its log, its JSON, its exit code and wall time,
# numbered so the file keeps the order they ran in.
count=0
run() {
    local platform=$1 program=$2 binary=$build/bench/$2
    count=$((count + 1))
    local base limit=$limit
    base=$work/$(printf '%02d' "$count")-$platform-$program
    [ "$program" = soak ] && limit=$soak_limit
    local t0 status=0
    t0=$(date +%s)
    echo "== $program ($platform)"
    if [ ! -x "$binary" ]; then
        echo "not built" | tee "$base.log"
        status=127
    elif [ "$platform" = xcb ]; then
        timeout "$limit" bash scripts/with-display.sh "$binary" --json "$base.json" 2>&1 | tee "$base.log"
        status=${PIPESTATUS[0]}
    else
        QT_QPA_PLATFORM=offscreen timeout "$limit" "$binary" --json "$base.json" 2>&1 | tee "$base.log"
        status=${PIPESTATUS[0]}
    fi
    echo "$status $(($(date +%s) - t0))" >"$base.exit"
}

for p in "${offscreen[@]}"; do run offscreen "$p"; done
for p in "${onscreen[@]}"; do run xcb "$p"; done

load_after=$(cut -d' ' -f1-3 /proc/loadavg)
mkdir -p "$(dirname "$output")"
python3 - "$work" "$output" "$started" "$load_before" "$load_after" <<'PY'
import glob, json, os, platform, sys

work, output, started, load_before, load_after = sys.argv[1:]
cpu = next((l.split(":", 1)[1].strip() for l in open("/proc/cpuinfo") if l.startswith("model name")), "")
runs, missed, qt = [], [], ""
for exit_file in sorted(glob.glob(os.path.join(work, "*.exit"))):
    base = exit_file[:-len(".exit")]
    _, platform_name, program = os.path.basename(base).split("-", 2)
    status, seconds = open(exit_file).read().split()
    run = {"program": program, "platform": platform_name, "exit": int(status),
           "seconds": int(seconds), "figures": [], "goals": []}
    if os.path.exists(base + ".json"):
        found = json.load(open(base + ".json"))
        run["figures"], run["goals"] = found["figures"], found["goals"]
        qt = qt or found.get("qt", "")
    # A program that wrote no results, or ended otherwise than its goals say, did not run to its end.
    ended = run["exit"] == 0 or (run["exit"] == 1 and any(not g["met"] for g in run["goals"]))
    if not ended:
        run["goals"].append({"name": "ran to its end", "value": run["exit"], "bound": "true", "limit": 1, "met": False})
    for g in run["goals"]:
        if not g["met"]:
            missed.append(f'{platform_name} {program}: {g["name"]} = {g["value"]} (goal {g["bound"]} {g["limit"]})')
    run["log_tail"] = open(base + ".log", errors="replace").read().splitlines()[-40:]
    runs.append(run)
result = {
    "machine": {"date": started, "nproc": os.cpu_count(), "cpu": cpu, "kernel": platform.release(),
                "load_average_before": load_before, "load_average_after": load_after, "qt": qt},
    "runs": runs,
    "missed": missed,
    "met": not missed,
}
with open(output, "w") as f:
    json.dump(result, f, indent=1)
print(f"\nresults in {output}")
print(f"{sum(len(r['goals']) for r in runs) - len(missed)} goals met, {len(missed)} missed")
for m in missed:
    print("  MISSED " + m)
sys.exit(1 if missed else 0)
PY
