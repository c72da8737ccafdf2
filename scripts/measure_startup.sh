#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Measures how long carovana takes from the start of its process to its track on the screen, on
# an X server of its own with no window manager, against the same for floor_window, a window of
# the same size that shows the same track and nothing else. The two start in turns, PAIRS times;
# prints every pair, the medians, the median of the ratios carovana / floor_window, and the load
# average before and after. Aims: under 200 ms, and at most 1.5 times the floor.
# Usage: scripts/measure_startup.sh [PAIRS] (default 10); BUILD_DIR selects carovana's build
# (default build), FLOOR_DIR the floor's folder (default BUILD_DIR/bench/floors).
set -euo pipefail
cd "$(dirname "$0")/.."

pairs=${1:-10}
build=${BUILD_DIR:-build}
floors=${FLOOR_DIR:-$build/bench/floors}
targets=(carovana screen_timer)
[ -n "${FLOOR_DIR:-}" ] || targets+=(floor_window)
cmake --build "$build" --target "${targets[@]}" >/dev/null
[ -x "$floors/floor_window" ] || { echo "no $floors/floor_window: build the target floor_window"; exit 1; }

# shellcheck source=../tools/x_session.sh
source tools/x_session.sh
# shellcheck source=pairs.sh
source scripts/pairs.sh
start_x_server || { echo "no X server could be started:"; cat "$work/xvfb.log"; exit 1; }

# One start of PROGRAM; screen_timer starts it, polls the screen for its track, checks the whole
# fresh track and prints the time.
startup_ms() {
    "$build/tools/screen_timer" startup "$1" 1 >"$work/startup.log" || { cat "$work/startup.log"; return 1; }
    sed -n 's/^run  *1: *\([0-9.]*\) ms$/\1/p' "$work/startup.log"
}

echo "load average at the start: $(load_average)"
echo "start-up, from the process's start to the track on the screen: carovana against floor_window, $pairs pairs"
: >"$work/pairs"
for pair in $(seq "$pairs"); do
    program_ms=$(startup_ms "$build/app/carovana") || exit 1
    floor_ms=$(startup_ms "$floors/floor_window") || exit 1
    echo "$program_ms $floor_ms" >>"$work/pairs"
    awk -v n="$pair" -v p="$program_ms" -v f="$floor_ms" \
        'BEGIN { printf "  pair %2d: carovana %6.1f ms, floor %6.1f ms, ratio %.2f\n", n, p, f, p / f }'
done
pairs_summary start-up ms %.1f "$work/pairs"
echo "load average at the end: $(load_average)"
