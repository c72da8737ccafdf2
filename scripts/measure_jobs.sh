#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Measures how carovana-sim's --run threads share the machine: 3,000 full runs of 32 random
# walkers with --jobs left to its default, at the cores available, at 12 and at 10, and as many
# --shard processes of --jobs 1 as there are cores, in interleaved rounds; prints every round and
# the medians, with the load. BUSY=K keeps K cores busy with spinning shells meanwhile (the aim:
# with 5 of 15 busy, the default --jobs no slower than --jobs 10).
# Usage: scripts/measure_jobs.sh [ROUNDS] (default 7); BUILD_DIR selects the build, SIM another runner.
set -euo pipefail
cd "$(dirname "$0")/.."

rounds=${1:-7}
build=${BUILD_DIR:-build}
cmake --build "$build" --target carovana-sim >/dev/null
sim=${SIM:-$build/cli/carovana-sim}
cores=$(nproc)
work=$(mktemp -d)
spinners=()
cleanup() {
    for pid in "${spinners[@]}"; do kill "$pid" 2>/dev/null || true; done
    rm -rf "$work"
}
trap cleanup EXIT
for _ in $(seq "${BUSY:-0}"); do
    sh -c 'while :; do :; done' &
    spinners+=($!)
done

runs=(--random 99 --count 32 --seed 1 --repeat 3000 --run)
now() { date +%s%N; }
since() { awk -v a="$1" -v b="$(now)" 'BEGIN { printf "%.3f\n", (b - a) / 1e9 }'; }
median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

labels=(default "jobs-$cores" jobs-12 jobs-10 "shards-$cores")
for label in "${labels[@]}"; do : >"$work/$label"; done
echo "load average before: $(cut -d" " -f1-3 /proc/loadavg); cores: $cores; busy spinners: ${BUSY:-0}"
for round in $(seq "$rounds"); do
    line="round $round:"
    for label in "${labels[@]}"; do
        start=$(now)
        case $label in
            default) "$sim" "${runs[@]}" >/dev/null ;;
            jobs-*) "$sim" "${runs[@]}" --jobs "${label#jobs-}" >/dev/null ;;
            shards-*)
                pids=()
                for k in $(seq "$cores"); do
                    "$sim" "${runs[@]}" --jobs 1 --shard "$k/$cores" >/dev/null &
                    pids+=($!)
                done
                wait "${pids[@]}"
                ;;
        esac
        seconds=$(since "$start")
        echo "$seconds" >>"$work/$label"
        line="$line $label $seconds s,"
    done
    echo "${line%,}"
done
echo "load average after: $(cut -d" " -f1-3 /proc/loadavg)"
for label in "${labels[@]}"; do echo "median $label: $(median <"$work/$label") s"; done
