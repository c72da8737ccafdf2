#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Measures what the open space-time diagram costs a run: the heaviest case (32 walkers at 1 km/h on
# 10 km) at "Massima velocità", from the click on "Via" to the final picture on the track, with the
# diagram's window closed and open, in turns, each in a fresh program on an X server of its own.
# Prints every run, the medians and their ratio (aim: open / closed at most 1.1).
# Usage: scripts/measure_diagram.sh [RUNS] (default 5); BUILD_DIR selects the build (default build).
set -euo pipefail
cd "$(dirname "$0")/.."

runs=${1:-5}
build=${BUILD_DIR:-build}
cmake --build "$build" --target carovana screen_check screen_timer carovana-sim >/dev/null
program=$build/app/carovana
screen_check=$build/tools/screen_check
screen_timer=$build/tools/screen_timer
runner=$build/cli/carovana-sim

# shellcheck source=../tools/x_session.sh
source tools/x_session.sh
start_x_server || { echo "no X server could be started:"; cat "$work/xvfb.log"; exit 1; }
"$runner" --fixed 1 --count 32 --length 10 --track "$work/expected.png" >/dev/null

# One timed run; with "open", the diagram's window is opened first and moved below the main one,
# where it stays mapped and drawn while the track is watched. Prints the seconds.
measure_once() {
    local diagram=$1
    open_program || { echo "$x_failure"; return 1; }
    xdotool mousemove "${setfix_left[@]}" click --repeat 9 --delay 60 1
    choose_durata 0 || { echo "$x_failure"; return 1; }
    press_convalida || { echo "$x_failure"; return 1; }
    if [ "$diagram" = open ]; then
        press diagramma
        local id
        id=$(wait_for_window "$diagram_caption") || { echo "the diagram's window did not open"; return 1; }
        xdotool windowmove "$id" 0 650
        sleep 0.3
    fi
    "$screen_timer" time-click "${via[@]}" "$work/expected.png" 30 >"$work/time.log" || { cat "$work/time.log"; return 1; }
    wait_for_state finished || { echo "the run did not reach the finished state"; return 1; }
    press_esci || { echo "$x_failure"; return 1; }
    sed -n 's/^\([0-9.]*\) s from the click.*/\1/p' "$work/time.log"
}

closed=()
open=()
echo "heaviest case at Massima velocità, Via to the final picture, the diagram closed and open in turns"
for run in $(seq "$runs"); do
    for diagram in closed open; do
        measure_once "$diagram" >"$work/result" || { cat "$work/result"; exit 1; }
        seconds=$(cat "$work/result")
        printf '  run %2d, diagram %-6s: %6.3f s\n' "$run" "$diagram" "$seconds"
        if [ "$diagram" = open ]; then open+=("$seconds"); else closed+=("$seconds"); fi
    done
done
median() { printf '%s\n' "$@" | sort -n | awk '{ f[NR] = $1 } END { print f[int((NR + 1) / 2)] }'; }
c=$(median "${closed[@]}")
o=$(median "${open[@]}")
awk -v c="$c" -v o="$o" 'BEGIN { printf "  median closed %.3f s, open %.3f s: ratio %.3f (aim at most 1.1)\n", c, o, o / c }'
