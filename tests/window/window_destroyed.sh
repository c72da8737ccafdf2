#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Another X client destroys the program's window (xdotool windowclose, an XDestroyWindow): the
# program must then end by itself with status 0, as "Esci" ends it, in every state, also where
# "Esci" cannot be used: during a run, while suspended runs wait nested, while speeds are edited.
# Usage: window_destroyed.sh PROGRAM SCREEN_CHECK. Exits 77 (skipped) only when no X server starts.
set -uo pipefail

program=$1
screen_check=$2
# shellcheck source=../../tools/x_session.sh
source "$(dirname "$0")/../../tools/x_session.sh"

start_x_server_for_test xdotool import

fail_counts=yes  # each case is tried, whatever the one before did

# Each case: the clicks that lead to its state, checked on the screen after each one.
steps_fresh=()
steps_running=("convalida validated" "via running")
steps_suspended=("convalida validated" "via running" "ferma suspended")
steps_nested=("convalida validated" "via running" "ferma suspended" "ripristina not validated or cleared"
              "convalida validated" "via running" "ferma suspended")
steps_editing=("manuale not validated or cleared" "man_on_off none of the run states")

for case in fresh running suspended nested editing; do
    # A program that cannot be opened once will not be opened for the next case either.
    open_program || { fail "$case: $x_failure"; exit 1; }
    declare -n steps="steps_$case"
    reached=yes
    for step in "${steps[@]}"; do
        control=${step%% *}
        state=${step#* }
        press "$control"
        if ! wait_for_state "$state"; then
            fail "$case: '$control' did not lead to '$state': $(cat "$work/check.log")"
            reached=''
            break
        fi
    done
    unset -n steps
    if [ -z "$reached" ]; then
        stop_program
        continue
    fi

    xdotool windowclose "$window"
    if wait_for_exit 3 "its window was destroyed"; then
        echo "ok: $case: ended with status 0 once its window was destroyed"
    else
        fail "$case: $x_failure"
    fi
done

[ "$failures" -eq 0 ] || exit 1
echo "PASS: in every case the program ended with status 0 when another client destroyed its window"
