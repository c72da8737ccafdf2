#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Times carovana-sim writing the heaviest case's diagram (32 walkers at 1 km/h on 10 km) as PNG
# and as SVG, in turns, pair after pair, and prints the medians and the median of the pairs'
# ratios PNG / SVG (aim: at most 2), with the load average.
# Usage: scripts/measure_diagram_file.sh [PAIRS] (default 7); BUILD_DIR selects the build (default
# build), RUNNER another carovana-sim for the PNG side (an older one, to compare).
set -euo pipefail
cd "$(dirname "$0")/.."
# shellcheck source=pairs.sh
source scripts/pairs.sh

pairs=${1:-7}
build=${BUILD_DIR:-build}
cmake --build "$build" --target carovana-sim >/dev/null
svg_runner=$build/cli/carovana-sim
png_runner=${RUNNER:-$svg_runner}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

seconds() {
    local start end
    start=$(date +%s.%N)
    "$@" >/dev/null
    end=$(date +%s.%N)
    awk -v s="$start" -v e="$end" 'BEGIN { printf "%.4f", e - s }'
}

echo "carovana-sim --fixed 1 --count 32 --diagram x.png against x.svg, $pairs pairs; load $(load_average)"
for pair in $(seq "$pairs"); do
    png=$(seconds "$png_runner" --fixed 1 --count 32 --diagram "$work/x.png")
    svg=$(seconds "$svg_runner" --fixed 1 --count 32 --diagram "$work/x.svg")
    echo "$png $svg" >>"$work/pairs"
    printf '  pair %2d: PNG %.3f s, SVG %.3f s\n' "$pair" "$png" "$svg"
done
png=$(cut -d' ' -f1 "$work/pairs" | median_min_max)
svg=$(cut -d' ' -f2 "$work/pairs" | median_min_max)
ratio=$(awk '{ print $1 / $2 }' "$work/pairs" | median_min_max)
echo "  PNG median ${png%% *} s, SVG median ${svg%% *} s; PNG / SVG, median of the pairs ${ratio%% *} (range ${ratio#* }) (aim at most 2)"
echo "  load afterwards $(load_average)"
