#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Measures runs on the screen, each in a fresh program on an X server of its own with no window
# manager. Four cases time the click on "Via" to the moment the whole drawing area shows the
# final picture that the headless runner draws for the same case:
#   default         32 walkers at 10 km/h on 10 km, "Massima velocità"  (aim: about 0.1 s)
#   heaviest        32 walkers at  1 km/h on 10 km, "Massima velocità", against floor_run doing
#                   the same passes and pumps with one repaint per 16 ms  (aim: at most 1.2 times it)
#   default at 5 s  the default case with Durata at "5 s"               (aim: within 1 % of 5 s)
#   paced at 20 s   the same at "20 s", the default pace                 (aim: within 1 % of 20 s)
# and one measures the processor time of the program while the default case plays at Durata
# "20 s", over 5 s in the middle of the run, as a percentage of one core, against floor_paced
# writing the same texts and 32 cell spans per 16 ms frame (aim: at most the floor's).
# A case with a floor is measured in pairs, carovana then the floor, in turns.
# Prints every run or pair, then the median, min and max of each case, for a pair also of the
# ratios carovana / floor; and the load average before and after.
# Usage: scripts/measure_run.sh [RUNS] (default 7: runs of a case, pairs of a case with a floor);
# BUILD_DIR selects carovana's build (default build), FLOOR_DIR the floors' folder (default
# BUILD_DIR/bench/floors).
set -euo pipefail
cd "$(dirname "$0")/.."

runs=${1:-7}
build=${BUILD_DIR:-build}
floors=${FLOOR_DIR:-$build/bench/floors}
targets=(carovana screen_check screen_timer carovana-sim)
[ -n "${FLOOR_DIR:-}" ] || targets+=(floor_run floor_paced)
cmake --build "$build" --target "${targets[@]}" >/dev/null
for floor in floor_run floor_paced; do
    [ -x "$floors/$floor" ] || { echo "no $floors/$floor: build the target $floor"; exit 1; }
done
program=$build/app/carovana
screen_check=$build/tools/screen_check
screen_timer=$build/tools/screen_timer
runner=$build/cli/carovana-sim

# shellcheck source=../tools/x_session.sh
source tools/x_session.sh
# shellcheck source=pairs.sh
source scripts/pairs.sh
start_x_server || { echo "no X server could be started:"; cat "$work/xvfb.log"; exit 1; }

# Prepares the case's program up to the validated state: the speed (km/h, by clicks on the left
# arrow of its scroll bar from the default 10) and Durata's entry. Returns 1 with x_failure set.
validated_case() {
    local speed=$1 entry=$2
    open_program || return 1
    if [ "$speed" -lt 10 ]; then
        xdotool mousemove "${setfix_left[@]}" click --repeat $((10 - speed)) --delay 60 1
    fi
    choose_durata "$entry" || return 1
    press_convalida
}

# One timed run of a case in a fresh program; prints the seconds and xdotool's start-up in ms, or
# says why it failed and returns 1 (it runs where `set -e` does not act, so every step is checked).
# The clicks on the speed's scroll bar and on Durata are checked by the run itself: any other speed
# draws a different final picture, any other pace takes a different time.
measure_once() {
    local speed=$1 expected=$2 entry=$3
    validated_case "$speed" "$entry" || { echo "$x_failure"; return 1; }
    "$screen_timer" time-click "${via[@]}" "$expected" 30 >"$work/time.log" || { cat "$work/time.log"; return 1; }
    # The final picture may be on the screen a moment before the buttons of a finished run.
    wait_for_state finished || { echo "the run did not reach the finished state: $(cat "$work/check.log")"; return 1; }
    press_esci || { echo "$x_failure"; return 1; }
    sed -n 's/^\([0-9.]*\) s from the click.*xdotool start-up about \([0-9.]*\) ms.*/\1 \2/p' "$work/time.log"
}

# NAME SPEED AIM [ENTRY [TARGET]]: RUNS timed runs; with TARGET (seconds) also how far from it
# each run ended, in seconds and in percent of it.
measure_case() {
    local name=$1 speed=$2 aim=$3 entry=${4:-0} target=${5:-}
    "$runner" --fixed "$speed" --count 32 --length 10 --track "$work/expected-$speed.png" >/dev/null
    local figures=() seconds startup
    echo "$name: 32 walkers at $speed km/h on 10 km (aim $aim)"
    for run in $(seq "$runs"); do
        measure_once "$speed" "$work/expected-$speed.png" "$entry" >"$work/result" || { cat "$work/result"; exit 1; }
        read -r seconds startup <"$work/result"
        if [ -n "$target" ]; then
            awk -v run="$run" -v s="$seconds" -v t="$target" -v x="$startup" 'BEGIN {
                printf "  run %2d: %6.3f s, %+.3f s from %g s (%+.2f %%)  (xdotool start-up included, about %s ms)\n",
                       run, s, s - t, t, 100 * (s - t) / t, x }'
        else
            printf '  run %2d: %6.3f s  (xdotool start-up included, about %s ms)\n' "$run" "$seconds" "$startup"
        fi
        figures+=("$seconds")
    done
    printf '%s\n' "${figures[@]}" | sort -n | awk -v name="$name" -v n="$runs" -v t="$target" '
        { f[NR] = $1 }
        END {
            printf "  %s: median %.3f s, min %.3f, max %.3f over %d runs\n", name, f[int((n + 1) / 2)], f[1], f[n], n
            if (t != "") {
                printf "  %s: from %g s, median %+.2f %%, min %+.2f %%, max %+.2f %%\n", name, t,
                       100 * (f[int((n + 1) / 2)] - t) / t, 100 * (f[1] - t) / t, 100 * (f[n] - t) / t
            }
        }'
}

cpu_from=7.5    # seconds after "Via": the measurement is centred in a run of 20 s
cpu_seconds=5

# The processor time of $app_pid over cpu_seconds, between screenshots before.png and after.png:
# sets sampled_cpu and sampled_ns (nanoseconds) and sampled_from (when it began, in nanoseconds
# since the epoch). Returns 1 if the process has gone.
sample_cpu() {
    shot "$work/before.png"
    sampled_from=$(date +%s%N)
    local c0 c1
    c0=$(cpu_ns "$app_pid") || return 1
    sleep "$cpu_seconds"
    c1=$(cpu_ns "$app_pid") || return 1
    sampled_ns=$(($(date +%s%N) - sampled_from))
    sampled_cpu=$((c1 - c0))
    shot "$work/after.png"
}

# One measurement of the processor time in a fresh program; prints percent, processor seconds, wall
# seconds and when it began (seconds after the click on "Via"), or says why it failed and returns 1. The run must be running, its track moving,
# across the measurement; it is then left to end (Esci is off during a run), with the runner's
# final picture, and Esci ends the program.
cpu_once() {
    validated_case 10 3 || { echo "$x_failure"; return 1; }
    local t_via now
    t_via=$(date +%s%N)
    press via
    wait_for_state running || { echo "'Via' did not start the run: $(cat "$work/check.log")"; return 1; }
    now=$(date +%s%N)
    local pause
    pause=$(awk -v a="$t_via" -v b="$now" -v from="$cpu_from" \
        'BEGIN { d = from - (b - a) / 1e9; printf "%.3f", (d > 0 ? d : 0) }')
    sleep "$pause" || { echo "cannot wait $pause s for the middle of the run"; return 1; }

    sample_cpu || { echo "the program has gone"; return 1; }

    "$screen_check" state "$work/after.png" | grep -q ': running$' ||
        { echo "the run was not running any more: $("$screen_check" state "$work/after.png")"; return 1; }
    local moved
    moved=$(track_pixels_changed "$work/before.png" "$work/after.png")
    [ "$moved" != 0 ] || { echo "the track did not move while the run was measured"; return 1; }

    wait_for finished 300 || { echo "the run did not end within 30 s of the measurement"; return 1; }
    "$screen_check" track "$work/shot.png" "$work/expected-10.png" >"$work/track.log" ||
        { echo "the run ended with a wrong track:"; cat "$work/track.log"; return 1; }
    press_esci || { echo "$x_failure"; return 1; }

    awk -v cpu="$sampled_cpu" -v ns="$sampled_ns" -v from=$((sampled_from - t_via)) \
        'BEGIN { printf "%.2f %.4f %.2f %.2f\n", 100 * cpu / ns, cpu / 1e9, ns / 1e9, from / 1e9 }'
}

# Starts floor NAME with ARGS, its output in $work/program.log, and waits until its window is
# mapped; sets app_pid, so that stop_program and the session's end stop it.
launch_floor() {
    local name=$1
    shift
    "$floors/$name" "$@" >"$work/program.log" 2>&1 &
    app_pid=$!
    window=$(wait_for_window "$name")
    [ -n "$window" ] && return 0
    x_failure="no window '$name' was mapped; the floor said:"$'\n'$(cat "$work/program.log")
    stop_program
    return 1
}

# One timed run of floor_run over EXPECTED, with PASSES passes and PUMPS pumps, clicked and timed
# as carovana is; prints the seconds and xdotool's start-up in ms, or says why it failed.
floor_run_once() {
    local expected=$1 passes=$2 pumps=$3
    launch_floor floor_run "$expected" "$passes" "$pumps" || { echo "$x_failure"; return 1; }
    wait_for check 50 || { echo "the floor's fresh track never appeared: $(cat "$work/check.log")"; stop_program; return 1; }
    "$screen_timer" time-click "${via[@]}" "$expected" 30 >"$work/time.log" || { cat "$work/time.log"; stop_program; return 1; }
    stop_program
    sed -n 's/^\([0-9.]*\) s from the click.*xdotool start-up about \([0-9.]*\) ms.*/\1 \2/p' "$work/time.log"
}

# NAME SPEED AIM: RUNS pairs of a timed run of carovana and one of floor_run, which does the passes
# and pumps (one per trial and one per pass) that the headless runner counts for the same case.
measure_pairs() {
    local name=$1 speed=$2 aim=$3
    "$runner" --fixed "$speed" --count 32 --length 10 --track "$work/expected-$speed.png" --json >"$work/case.json"
    local passes trials
    passes=$(sed -n 's/^ *"passes": \([0-9]*\),*$/\1/p' "$work/case.json")
    trials=$(sed -n 's/^ *"trials": \([0-9]*\),*$/\1/p' "$work/case.json")
    [ -n "$passes" ] && [ -n "$trials" ] || { echo "the runner gave no passes and trials for the case"; exit 1; }
    echo "$name: 32 walkers at $speed km/h on 10 km, against floor_run with its $passes passes and" \
         "$((passes + trials)) pumps (aim $aim)"
    : >"$work/pairs"
    local seconds startup floor_seconds floor_startup
    for pair in $(seq "$runs"); do
        measure_once "$speed" "$work/expected-$speed.png" 0 >"$work/result" || { cat "$work/result"; exit 1; }
        read -r seconds startup <"$work/result"
        floor_run_once "$work/expected-$speed.png" "$passes" $((passes + trials)) >"$work/result" ||
            { cat "$work/result"; exit 1; }
        read -r floor_seconds floor_startup <"$work/result"
        echo "$seconds $floor_seconds" >>"$work/pairs"
        awk -v n="$pair" -v p="$seconds" -v f="$floor_seconds" -v x="$startup" -v y="$floor_startup" 'BEGIN {
            printf "  pair %2d: carovana %6.3f s, floor %6.3f s, ratio %.2f  (xdotool start-up included, about %s and %s ms)\n",
                   n, p, f, p / f, x, y }'
    done
    pairs_summary "$name" s %.3f "$work/pairs"
}

floor_from=2.5  # seconds after the floor's window is mapped: its frames are alike from the first

# One measurement of floor_paced's processor time over cpu_seconds; prints the percent, or says
# why it failed. Its track must move across the measurement.
floor_cpu_once() {
    launch_floor floor_paced || { echo "$x_failure"; return 1; }
    sleep "$floor_from"
    sample_cpu || { echo "the floor has gone"; return 1; }
    stop_program
    local moved
    moved=$(track_pixels_changed "$work/before.png" "$work/after.png")
    [ "$moved" != 0 ] || { echo "the floor's track did not move while it was measured"; return 1; }
    awk -v cpu="$sampled_cpu" -v ns="$sampled_ns" 'BEGIN { printf "%.2f %.4f\n", 100 * cpu / ns, cpu / 1e9 }'
}

cpu_pairs() {
    "$runner" --fixed 10 --count 32 --length 10 --track "$work/expected-10.png" >/dev/null
    echo "default at 20 s: 32 walkers at 10 km/h on 10 km with Durata at \"20 s\", processor time over" \
         "$cpu_seconds s from $cpu_from s after 'Via', against floor_paced over $cpu_seconds s from" \
         "$floor_from s after its start (aim at most the floor's)"
    : >"$work/pairs"
    local percent cpu wall from floor_percent floor_cpu
    for pair in $(seq "$runs"); do
        cpu_once >"$work/result" || { cat "$work/result"; exit 1; }
        read -r percent cpu wall from <"$work/result"
        floor_cpu_once >"$work/result" || { cat "$work/result"; exit 1; }
        read -r floor_percent floor_cpu <"$work/result"
        echo "$percent $floor_percent" >>"$work/pairs"
        awk -v n="$pair" -v p="$percent" -v c="$cpu" -v w="$wall" -v from="$from" -v f="$floor_percent" -v fc="$floor_cpu" 'BEGIN {
            printf "  pair %2d: carovana %5.2f %% of one core (%.3f s of processor time in %.2f s from %.2f s after the click),",
                   n, p, c, w, from
            printf " floor %5.2f %% (%.3f s), ratio %s\n", f, fc, (f > 0 ? sprintf("%.2f", p / f) : "inf") }'
    done
    pairs_summary "default at 20 s" % %.2f "$work/pairs"
}

echo "load average at the start: $(load_average)"
measure_case default 10 "about 0.1 s"
measure_pairs heaviest 1 "at most 1.2 times the floor"
# Durata "5 s" (its second entry): the whole predicted trip is to play in five seconds.
measure_case "default at 5 s" 10 "within 1 % of 5 s" 1 5
measure_case "paced at 20 s" 10 "within 1 % of 20 s" 3 20
cpu_pairs
echo "load average at the end: $(load_average)"
