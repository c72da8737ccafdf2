#!/usr/bin/env bash
# Another X client destroys the program's window (xdotool windowclose, an XDestroyWindow): the
# program must then end by itself with status 0, as "Esci" ends it, in every state, also where
# "Esci" cannot be used: during a run, while suspended runs wait nested, while speeds are edited.
# Usage: window_destroyed.sh PROGRAM SCREEN_CHECK. Exits 77 (skipped) only when no X server starts.
set -uo pipefail

program=$1
screen_check=$2
# shellcheck source=x_session.sh
source "$(dirname "$0")/x_session.sh"

start_x_server_for_test xdotool import

failures=0
fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

click() { xdotool mousemove "$1" "$2" click 1; }

# Each case: the clicks that lead to its state, checked on the screen after each one.
steps_fresh=()
steps_running=("convalida validated" "via running")
steps_suspended=("convalida validated" "via running" "ferma suspended")
steps_nested=("convalida validated" "via running" "ferma suspended" "ripristina not validated or cleared"
              "convalida validated" "via running" "ferma suspended")
steps_editing=("manuale not validated or cleared" "man_on_off none of the run states")

for case in fresh running suspended nested editing; do
    "$program" >"$work/program.log" 2>&1 &
    app_pid=$!
    window=$(wait_for_window)
    if [ -z "$window" ]; then
        fail "$case: no window '$caption' was mapped"
        cat "$work/program.log"
        continue
    fi
    # A click before the first paint could land on a window that is not ready for it.
    wait_for check 50 || { fail "$case: the track of the fresh window never appeared"; continue; }
    declare -n steps="steps_$case"
    reached=yes
    for step in "${steps[@]}"; do
        control=${step%% *}
        state=${step#* }
        declare -n place=$control
        click "${place[@]}"
        if ! wait_for_state "$state"; then
            fail "$case: '$control' did not lead to '$state': $(cat "$work/check.log")"
            reached=''
            break
        fi
    done
    unset -n steps place
    if [ -z "$reached" ]; then
        kill "$app_pid" 2>/dev/null
        wait "$app_pid" 2>/dev/null
        app_pid=''
        continue
    fi

    xdotool windowclose "$window"
    ended=''
    for _ in $(seq 30); do
        ps_state=$(ps -o stat= -p "$app_pid" 2>/dev/null)
        if [ -z "$ps_state" ] || [[ $ps_state == Z* ]]; then
            ended=yes
            break
        fi
        sleep 0.1
    done
    if [ -z "$ended" ]; then
        fail "$case: the program was still running 3 s after its window was destroyed"
        kill "$app_pid" 2>/dev/null
        wait "$app_pid" 2>/dev/null
    else
        wait "$app_pid"
        status=$?
        [ "$status" -eq 0 ] || { fail "$case: the program ended with status $status, not 0"; cat "$work/program.log"; }
        [ "$status" -eq 0 ] && echo "ok: $case: ended with status 0 once its window was destroyed"
    fi
    app_pid=''
done

[ "$failures" -eq 0 ] || exit 1
echo "PASS: in every case the program ended with status 0 when another client destroyed its window"
