#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# A new user with only the keyboard, on a real X server of its own: 8 participants on 20 km in
# random mode, Convalida, Via, Sospendi, Passo, Riprendi, the diagram, the end of the run,
# Ripristina and Esci, each by its key, every step checked on the screen from outside. The remote's
# keys are remote_on_screen.sh's.
# The window gets the input focus from the X server (no window manager, no pointer); every action
# after that is a key.
# Usage: keyboard_on_screen.sh PROGRAM SCREEN_CHECK. Exits 77 (skipped) only when no X server starts.
set -uo pipefail

program=$1
screen_check=$2
# shellcheck source=../../tools/x_session.sh
source "$(dirname "$0")/../../tools/x_session.sh"


start_x_server_for_test xdotool import
open_program || fail "$x_failure"
xdotool windowfocus --sync "$window" || fail "the window could not be given the input focus"
keys() { xdotool key --clearmodifiers --delay 40 "$@"; }
# The colour of a screen pixel, as ImageMagick reads it from a fresh grab.
pixel() { shot && convert "$work/shot.png" -format "%[pixel:p{$1,$2}]" info:; }

# Convalida has the focus first; four steps back reach the participants' scroll bar (through SetFix,
# Fissa and the path length). 24 steps left from 32 leave 8, and the track then shows 8 rows (the
# drawing area is 24 + x, 2 + y on the screen; row i's cells start at 15i - 12).
eight_rows_shown() {
    row8=$(pixel 28 $((2 + 15 * 8 - 12 + 5))) || { row8="no reading"; return 1; }
    row9=$(pixel 28 $((2 + 15 * 9 - 12 + 5))) || { row9="no reading"; return 1; }
    [ "$row8" = "srgb(255,255,255)" ] && [ "$row9" != "srgb(255,255,255)" ]
}
keys shift+Tab shift+Tab shift+Tab shift+Tab $(printf 'Left %.0s' $(seq 24))
poll eight_rows_shown ||
    fail "the track does not show 8 rows: row 8's start marker is $row8, row 9's $row9 (white is srgb(255,255,255))"

# Tab to the path length: 10 steps right from 10 km make 20; the scroll bar's thumb moves.
# Each check below waits until the part of the screen it reads has changed and stopped changing.
shot "$work/before-path.png" || fail "the screen could not be grabbed into before-path.png"
cp "$work/before-path.png" "$work/previous.png"
keys Tab $(printf 'Right %.0s' $(seq 10))
x_failure=''
poll changed_and_still "$work/before-path.png" 167x17+208+536 ||
    fail "the path length's scroll bar did not move${x_failure:+: $x_failure}"

# Tab to the speed options, Down to "Random" (its option's mark changes); then Convalida by its key.
shot "$work/before-mode.png" || fail "the screen could not be grabbed into before-mode.png"
cp "$work/before-mode.png" "$work/previous.png"
keys Tab Down
poll changed_and_still "$work/before-mode.png" 20x20+408+530 || fail "'Random' was not chosen${x_failure:+: $x_failure}"
keys c
wait_for_state validated || fail "'C' did not validate: $(cat "$work/check.log")"

keys v
wait_for_state running || fail "'V' did not start the run: $(cat "$work/check.log")"
keys s
wait_for_state suspended || fail "'S' did not suspend the run: $(cat "$work/check.log")"
shot "$work/suspended.png" || fail "the screen could not be grabbed into suspended.png"
cp "$work/suspended.png" "$work/previous.png"
keys p
# The step is over when the track has moved and stands still again, suspended at the next event.
stepped_to_the_next_event() { changed_and_still "$work/suspended.png" 1010x120+24+2 && state_is suspended; }
poll stepped_to_the_next_event ||
    fail "after 'P' the track did not move on and stop, suspended at its next event${x_failure:+: $x_failure}: $(cat "$work/check.log")"
keys s
wait_for_state running || fail "'S' did not resume the run: $(cat "$work/check.log")"

keys d
diagram=$(wait_for_window "$diagram_caption") || fail "'D' did not open the diagram's window"
# Out of the way of the buttons the checks read; the main window gets the keys again.
xdotool windowmove "$diagram" 0 700
xdotool windowfocus --sync "$window"

# The run plays at the default "20 s"; "+" three times makes it "Massima velocità".
keys plus plus plus
wait_for finished 300 || fail "the run did not end: $(cat "$work/check.log")"
keys r
wait_for_state 'not validated or cleared' || fail "'R' did not clear: $(cat "$work/check.log")"
keys ctrl+q
wait_for_exit 2 "Ctrl+Q" || fail "$x_failure"
app_pid=''

echo "PASS: 8 participants on 20 km in random mode, validated, run, suspended, stepped, resumed, the diagram opened, cleared and ended, with keys only"
