#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Measures carovana-sim's sweeps:
#   the plan-only grid below as CSV and as JSON lines against its floor (bench/floors/floor_sweep.cpp),
#   in PAIRS interleaved pairs (default 7), as a ratio of the medians;
#   the plan alone over every count, length and fixed speed (153,450 cases) written as CSV to a file
#   (aim: under 1 s), with its peak memory against a sweep of a tenth of the cases (aim: the same);
#   --run over 1,500 random classes of 32 with --jobs 1 and with --jobs as many as the cores
#   (aim: a speed-up of at least 0.7 times the number of cores).
# Prints every round, then the median of each figure.
# Usage: scripts/measure_sweeps.sh [ROUNDS] (default 3); BUILD_DIR selects the build (default build);
# SIM another carovana-sim to measure (an older build); FLOOR_ONLY=1 measures only the pairs
# against the floor.
set -euo pipefail
cd "$(dirname "$0")/.."

rounds=${1:-3}
build=${BUILD_DIR:-build}
cmake --build "$build" --target carovana-sim floor_sweep >/dev/null
sim=${SIM:-$build/cli/carovana-sim}
floor=$build/bench/floors/floor_sweep
cores=$(nproc)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Seconds and peak resident kilobytes of one command, as GNU time reports them.
timed() {
    /usr/bin/time -f '%e %M' -o "$work/time" "$@" >/dev/null
    cat "$work/time"
}

median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

all=(--vary count=2:32 --vary length=1:50 --vary speed=1:99)

# Wall seconds of one command, its standard output to OUT, to the millisecond: wall OUT COMMAND...
wall() {
    local out=$1 start end
    shift
    start=$(date +%s%N)
    "$@" >"$out"
    end=$(date +%s%N)
    awk -v a="$start" -v b="$end" 'BEGIN { printf "%.3f\n", (b - a) / 1e9 }'
}

pairs=${PAIRS:-7}
echo "load average before the pairs: $(cut -d" " -f1-3 /proc/loadavg)"
for form in csv json; do
    : >"$work/runner-$form" >"$work/floor-$form"
    for pair in $(seq "$pairs"); do
        if [ "$form" = csv ]; then
            runner=$(wall /dev/null "$sim" "${all[@]}" --csv "$work/grid.csv")
        else
            runner=$(wall "$work/grid.json" "$sim" "${all[@]}" --json)
        fi
        floored=$(wall /dev/null "$floor" "$form" "$work/floor.$form")
        echo "$runner" >>"$work/runner-$form"
        echo "$floored" >>"$work/floor-$form"
        printf 'pair %d, %s: runner %s s, floor %s s\n' "$pair" "$form" "$runner" "$floored"
    done
    runner=$(median <"$work/runner-$form")
    floored=$(median <"$work/floor-$form")
    printf '%s of the plan-only grid: runner median %s s, floor median %s s, %s x the floor\n' "$form" "$runner" "$floored" \
        "$(awk -v a="$runner" -v b="$floored" 'BEGIN { printf "%.2f", a / b }')"
done
echo "load average after the pairs: $(cut -d" " -f1-3 /proc/loadavg)"
[ "${FLOOR_ONLY:-0}" = 1 ] && exit 0
tenth=(--vary count=2:32 --vary length=1:5 --vary speed=1:99)
classes=(--random 99 --count 32 --seed 1 --repeat 1500 --run)

: >"$work/plan" >"$work/rss-all" >"$work/rss-tenth" >"$work/one" >"$work/many"
for round in $(seq "$rounds"); do
    read -r seconds rss < <(timed "$sim" "${all[@]}" --csv "$work/all.csv")
    echo "$seconds" >>"$work/plan"
    echo "$rss" >>"$work/rss-all"
    read -r _ rss_tenth < <(timed "$sim" "${tenth[@]}" --csv "$work/tenth.csv")
    echo "$rss_tenth" >>"$work/rss-tenth"
    read -r one _ < <(timed "$sim" "${classes[@]}" --jobs 1)
    echo "$one" >>"$work/one"
    read -r many _ < <(timed "$sim" "${classes[@]}" --jobs "$cores")
    echo "$many" >>"$work/many"
    printf 'round %d: plan sweep %s s (%s kB peak; a tenth of it %s kB), 1500 runs: --jobs 1 %s s, --jobs %d %s s\n' \
        "$round" "$seconds" "$rss" "$rss_tenth" "$one" "$cores" "$many"
done

rows=$(($(wc -l <"$work/all.csv") - 1))
bytes=$(wc -c <"$work/all.csv")
one=$(median <"$work/one")
many=$(median <"$work/many")
echo
echo "load average at the end: $(cut -d" " -f1-3 /proc/loadavg) (the machine is shared; figures are taken under that load)"
echo "cores: $cores ($(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2 | sed 's/^ //'))"
echo "plan sweep: $rows rows, $bytes bytes of CSV, median $(median <"$work/plan") s (aim: under 1 s)"
echo "peak memory: $(median <"$work/rss-all") kB for $rows cases, $(median <"$work/rss-tenth") kB for a tenth of them"
echo "1500 runs of 32: --jobs 1 $one s, --jobs $cores $many s, speed-up $(awk -v a="$one" -v b="$many" 'BEGIN { printf "%.1f", a / b }')" \
     "(aim: at least $(awk -v c="$cores" 'BEGIN { printf "%.1f", 0.7 * c }'))"
