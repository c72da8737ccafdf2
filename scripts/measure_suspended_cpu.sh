#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Measures how much processor time carovana uses while a run waits suspended ("Sospendi"): the
# process's user + system time over a few seconds, as a percentage of one core. Aim: under 2 %.
# The run is the heaviest case, 32 walkers at 1 km/h on 10 km, suspended right after "Via"; the
# screen must show the suspended state and a track that does not move while it is measured, and
# after "Riprendi" the run must still end with the headless runner's final picture.
# Usage: scripts/measure_suspended_cpu.sh [RUNS] [SECONDS] (defaults 3 and 3); BUILD_DIR selects
# the build (default build).
set -euo pipefail
cd "$(dirname "$0")/.."

runs=${1:-3}
seconds=${2:-3}
build=${BUILD_DIR:-build}
cmake --build "$build" --target carovana screen_check carovana-sim >/dev/null
program=$build/app/carovana
screen_check=$build/tools/screen_check
runner=$build/cli/carovana-sim

# shellcheck source=../tools/x_session.sh
source tools/x_session.sh
start_x_server || { echo "no X server could be started:"; cat "$work/xvfb.log"; exit 1; }

"$runner" --fixed 1 --count 32 --length 10 --track "$work/expected.png" >/dev/null
ticks_per_second=$(getconf CLK_TCK)

# One measurement in a fresh program; prints percent, processor seconds and wall seconds, or says
# why it failed and returns 1 (it runs where `set -e` does not act, so every step is checked).
measure_once() {
    open_program || { echo "$x_failure"; return 1; }
    xdotool mousemove "${setfix_left[@]}" click --repeat 9 --delay 60 1
    choose_durata 0 || { echo "$x_failure"; return 1; }  # "Massima velocità"
    press_convalida || { echo "$x_failure"; return 1; }
    # Both clicks in one go, without xdotool's pause after a click: the run takes a fraction of a
    # second, and the click on "Sospendi" waits in the queue until the run first lets events in,
    # so the run is suspended after its first step, every time.
    xdotool mousemove "${via[@]}" click --delay 1 1 mousemove "${ferma[@]}" click --delay 1 1
    wait_for_state suspended || { echo "the run was not suspended: $(cat "$work/check.log")"; return 1; }
    sleep 0.5  # let whatever the suspension triggers (repaints) settle before the clock starts

    shot "$work/before.png"
    local t0 c0 t1 c1
    t0=$(date +%s%N)
    c0=$(cpu_ticks "$app_pid") || return 1
    sleep "$seconds"
    c1=$(cpu_ticks "$app_pid") || return 1
    t1=$(date +%s%N)
    shot "$work/after.png"

    "$screen_check" state "$work/after.png" | grep -q ': suspended$' ||
        { echo "the run did not stay suspended: $("$screen_check" state "$work/after.png")"; return 1; }
    local moved
    moved=$(track_pixels_changed "$work/before.png" "$work/after.png")
    [ "$moved" = 0 ] || { echo "the track changed while suspended ($moved pixels)"; return 1; }
    "$screen_check" track "$work/after.png" "$work/expected.png" >/dev/null &&
        { echo "the run had already ended when it was measured"; return 1; }

    # The run must still be alive under the suspension: resumed, it ends as it should.
    press ferma
    wait_for finished 300 || { echo "after 'Riprendi' the run did not end within 30 s"; return 1; }
    "$screen_check" track "$work/shot.png" "$work/expected.png" >"$work/track.log" ||
        { echo "after 'Riprendi' the run ended with a wrong track:"; cat "$work/track.log"; return 1; }
    press_esci || { echo "$x_failure"; return 1; }

    awk -v ticks=$((c1 - c0)) -v hz="$ticks_per_second" -v ns=$((t1 - t0)) \
        'BEGIN { printf "%.2f %.3f %.2f\n", 100 * ticks / hz / (ns / 1e9), ticks / hz, ns / 1e9 }'
}

echo "suspended run, 32 walkers at 1 km/h on 10 km: processor time over $seconds s (aim under 2 %)"
figures=()
for run in $(seq "$runs"); do
    measure_once >"$work/result" || { cat "$work/result"; exit 1; }
    read -r percent cpu wall <"$work/result"
    printf '  run %2d: %5.2f %% of one core (%.3f s of processor time in %.2f s)\n' "$run" "$percent" "$cpu" "$wall"
    figures+=("$percent")
done
printf '%s\n' "${figures[@]}" | sort -n | awk -v n="$runs" '
    { f[NR] = $1 }
    END { printf "  median %.2f %%, min %.2f, max %.2f over %d runs; one clock tick is %.2f %%\n",
                 f[int((n + 1) / 2)], f[1], f[n], n, 100 / '"$ticks_per_second"' / '"$seconds"' }'
