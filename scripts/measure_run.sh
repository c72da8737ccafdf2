#!/usr/bin/env bash
# Measures how long a run takes on the screen: from the click on "Via" to the moment the whole
# drawing area shows the final picture that the headless runner draws for the same case. Two
# cases, each in a fresh program on an X server of its own with no window manager:
#   default  32 walkers at 10 km/h on 10 km   (aim: about 0.1 s)
#   heaviest 32 walkers at  1 km/h on 10 km   (aim: about 0.3 s)
# Prints every run and the median of each case.
# Usage: scripts/measure_run.sh [RUNS] (default 5); BUILD_DIR selects the build (default build).
set -euo pipefail
cd "$(dirname "$0")/.."

runs=${1:-5}
build=${BUILD_DIR:-build}
cmake --build "$build" --target carovana screen_check carovana-sim >/dev/null
program=$build/app/carovana
screen_check=$build/tests/window/screen_check
runner=$build/cli/carovana-sim

# shellcheck source=../tests/window/x_session.sh
source tests/window/x_session.sh
start_x_server || { echo "no X server could be started:"; cat "$work/xvfb.log"; exit 1; }

# One run of a case in a fresh program; prints the seconds, or says why it failed and returns 1
# (it runs where `set -e` does not act, so every step is checked). The clicks on the speed's
# scroll bar are checked by the final picture itself: any other speed draws a different one.
measure_once() {
    local speed=$1 expected=$2 entry=$3
    "$program" >"$work/program.log" 2>&1 &
    app_pid=$!
    wait_for_window >/dev/null || { echo "no window appeared"; cat "$work/program.log"; return 1; }
    wait_for check || { cat "$work/check.log"; return 1; }
    if [ "$speed" -lt 10 ]; then
        xdotool mousemove "${setfix_left[@]}" click --repeat $((10 - speed)) --delay 60 1
    fi
    # Up to the first entry, "Massima velocità", then down to the one asked for.
    xdotool mousemove "${durata[@]}" click --repeat 6 --delay 30 4
    if [ "$entry" -gt 0 ]; then
        xdotool mousemove "${durata[@]}" click --repeat "$entry" --delay 30 5
    fi
    xdotool mousemove "${convalida[@]}" click 1
    wait_for_state validated || { echo "'Convalida' did not lead to the validated state"; return 1; }
    "$screen_check" time-click "${via[@]}" "$expected" 30 >"$work/time.log" || { cat "$work/time.log"; return 1; }
    xdotool mousemove "${esci[@]}" click 1
    wait "$app_pid" || { echo "the program ended with status $? after 'Esci'"; return 1; }
    app_pid=''
    sed -n 's/^\([0-9.]*\) s from the click.*xdotool start-up about \([0-9.]*\) ms.*/\1 \2/p' "$work/time.log"
}

measure_case() {
    local name=$1 speed=$2 aim=$3 entry=${4:-0}
    "$runner" --fixed "$speed" --count 32 --length 10 --track "$work/expected-$speed.png" >/dev/null
    local figures=()
    echo "$name: 32 walkers at $speed km/h on 10 km (aim about $aim s)"
    for run in $(seq "$runs"); do
        measure_once "$speed" "$work/expected-$speed.png" "$entry" >"$work/result" || { cat "$work/result"; exit 1; }
        read -r seconds startup <"$work/result"
        printf '  run %2d: %6.3f s  (xdotool start-up included, about %s ms)\n' "$run" "$seconds" "$startup"
        figures+=("$seconds")
    done
    printf '%s\n' "${figures[@]}" | sort -n | awk -v name="$name" -v n="$runs" '
        { f[NR] = $1 }
        END { printf "  %s: median %.3f s, min %.3f, max %.3f over %d runs\n", name, f[int((n + 1) / 2)], f[1], f[n], n }'
}

measure_case default 10 0.1
measure_case heaviest 1 0.3
# Durata "5 s" (its second entry): the whole predicted trip is to play in about five seconds.
measure_case "default at 5 s" 10 "5 (4.5 to 6)" 1
