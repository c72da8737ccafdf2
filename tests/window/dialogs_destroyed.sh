#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Another X client destroys one of the program's other windows: the "Salva..." file dialog, the
# notice of a failed save, or the diagram's window while the dialog is open over it; idle, during a
# run and over nested runs.
# The dialog counts as cancelled and nothing stays modally blocked: the run goes on where there is
# one, and "Esci" then ends the program with status 0. A destroyed diagram's window opens again
# with "Diagramma".
# Usage: dialogs_destroyed.sh PROGRAM SCREEN_CHECK [dialog|notice|diagram]: the one window destroyed,
# every one of them unless told. Exits 77 (skipped) only when no X server starts.
set -uo pipefail

program=$1
screen_check=$2
kinds=${3:-dialog notice diagram}
# Room for the diagram's window under the main one.
x_screen_size=1280x1400
# shellcheck source=../../tools/x_session.sh
source "$(dirname "$0")/../../tools/x_session.sh"

start_x_server_for_test xdotool import xwininfo

fail_counts=yes  # each case is tried, whatever the one before did

# The diagram's window at the size it opens with, placed at (0, 660): "Salva..." at its bottom right.
diagram_top=660
salva=(970 $((diagram_top + 648)))
save_caption='Salva il diagramma'

# Opens the diagram's window, or brings it back, and places it under the main one.
open_diagram() {
    press diagramma
    diagram=$(wait_for_window "$diagram_caption") || { x_failure="'Diagramma' opened no window"; return 1; }
    xdotool windowmove --sync "$diagram" 0 "$diagram_top" || { x_failure="cannot place the diagram's window"; return 1; }
}

open_save_dialog() {
    press salva
    dialog=$(wait_for_window "$save_caption") || { x_failure="'Salva...' opened no dialog"; return 1; }
}

# A name the diagram cannot be saved under, typed into the dialog: the notice of the failure opens,
# with the diagram window's caption.
open_failure_notice() {
    xdotool type --window "$dialog" --delay 20 'diagramma.txt' && xdotool key --window "$dialog" Return
    # The press closes the dialog, and xdotool may then fail before its release: a Return left down
    # in the X server repeats into whichever window has the focus, and there it is "Convalida".
    xdotool keyup Return
    for _ in $(seq 50); do
        notice=$(xdotool search --onlyvisible --name "^${diagram_caption}\$" 2>/dev/null | grep -v "^${diagram}\$" | head -n1)
        [ -n "$notice" ] && return 0
        sleep 0.1
    done
    x_failure="no notice of a failed save opened"
    return 1
}

# The clicks that lead to each state, each checked on the screen; the runs play at "20 s".
steps_idle=()
steps_running=("convalida validated" "via running")
steps_nested=("convalida validated" "via running" "ferma suspended" "ripristina not validated or cleared"
              "convalida validated" "via running")
# What ends each state so that "Esci" can be used.
ending_idle=()
ending_running=("ferma suspended" "ripristina not validated or cleared")
ending_nested=("ferma suspended" "ripristina not validated or cleared")

# One try for poll: the X server no longer knows window WINDOW.
window_gone() { ! xwininfo -id "$1" >/dev/null 2>&1; }

run_steps() {
    local step control state
    for step in "$@"; do
        control=${step%% *}
        state=${step#* }
        press "$control"
        if ! wait_for_state "$state"; then
            x_failure="'$control' did not lead to '$state': $(cat "$work/check.log")"
            return 1
        fi
    done
}

for destroyed in $kinds; do
    for case in idle running nested; do
        what="$destroyed destroyed, $case"
        # A program that cannot be opened once will not be opened for the next case either.
        open_program || { fail "$what: $x_failure"; exit 1; }
        declare -n steps="steps_$case" ending="ending_$case"
        if ! choose_durata 3 || ! run_steps "${steps[@]}" || ! open_diagram || ! open_save_dialog; then
            fail "$what: $x_failure"
            unset -n steps ending
            stop_program
            continue
        fi
        case $destroyed in
            dialog) xdotool windowclose "$dialog" ;;
            notice)
                open_failure_notice || { fail "$what: $x_failure"; stop_program; unset -n steps ending; continue; }
                xdotool windowclose "$notice" ;;
            diagram) xdotool windowclose "$diagram" ;;
        esac
        # Once the server no longer knows the window, every later key and click reaches the
        # program after the news of its end.
        gone=$diagram
        case $destroyed in dialog) gone=$dialog ;; notice) gone=$notice ;; esac
        if ! poll window_gone "$gone"; then
            fail "$what: the X server still holds the destroyed window 30 s after"
            unset -n steps ending
            stop_program
            continue
        fi
        if ! run_steps "${ending[@]}"; then
            fail "$what: the window is still blocked: $x_failure"
            unset -n steps ending
            stop_program
            continue
        fi
        unset -n steps ending
        if [ "$destroyed" = diagram ] && ! open_diagram; then
            fail "$what: the diagram's window did not open again: $x_failure"
            stop_program
            continue
        fi
        if press_esci; then
            echo "ok: $what: Esci ended the program with status 0"
        else
            fail "$what: $x_failure"
        fi
    done
done

[ "$failures" -eq 0 ] || exit 1
echo "PASS: a destroyed ${kinds// /, } window blocked nothing, and Esci ended the program each time"
