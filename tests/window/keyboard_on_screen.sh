#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# A new user with only the keyboard, on a real X server of its own: 8 participants on 20 km in
# random mode, Convalida, Via, Sospendi, Passo, Riprendi, the diagram, the end of the run,
# Ripristina and Esci, each by its key. Then a teacher with a presenter's remote, from a fresh
# start: Page Down, Page Down, B, Page Up, full stop, the run to its end, then Page Up and Page
# Down through the finished trip. Every step is checked
# on the screen from outside.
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

# The remote: its "next" is Page Down, its "back" Page Up, its "blank screen" B or the full stop.
# Nothing but those keys, from the first press on: 32 participants at 10 km/h on 10 km, at 20 s. A
# first start: nothing remembered of the trial above (its "Massima velocità").
rm -rf "$XDG_CONFIG_HOME"
open_program || fail "$x_failure"
xdotool windowfocus --sync "$window" || fail "the window could not be given the input focus"
keys Next
wait_for_state validated || fail "the first Page Down did not validate: $(cat "$work/check.log")"
keys Next
wait_for_state running || fail "the second Page Down did not start the run: $(cat "$work/check.log")"
sleep 3  # some pick-ups and drop-offs to go back over
keys b
wait_for_state suspended || fail "B did not suspend the run: $(cat "$work/check.log")"
sleep 0.3
shot "$work/remote-suspended.png" || fail "the screen could not be grabbed into remote-suspended.png"
keys Prior
sleep 0.5
shot "$work/remote-back.png" || fail "the screen could not be grabbed into remote-back.png"
wait_for_state suspended || fail "Page Up did not leave the run suspended: $(cat "$work/check.log")"
back=$(differing_pixels "$work/remote-suspended.png" "$work/remote-back.png" 1010x481+24+2) || fail "$x_failure"
[ "$back" != 0 ] || fail "Page Up moved nothing back on the track"
keys period
wait_for_state running || fail "the full stop did not resume the run: $(cat "$work/check.log")"
wait_for finished 400 || fail "the resumed run did not end: $(cat "$work/check.log")"
# The finished trip, both ways: Page Up shows the moment before the end, Page Down the end again.
sleep 0.5
shot "$work/remote-end.png" || fail "the screen could not be grabbed into remote-end.png"
keys Prior
sleep 0.5
shot "$work/remote-end-back.png" || fail "the screen could not be grabbed into remote-end-back.png"
before_end=$(differing_pixels "$work/remote-end.png" "$work/remote-end-back.png" 1010x481+24+2) || fail "$x_failure"
[ "$before_end" != 0 ] || fail "Page Up at the end moved nothing back on the track"
keys Next
sleep 0.5
shot "$work/remote-end-again.png" || fail "the screen could not be grabbed into remote-end-again.png"
again=$(differing_pixels "$work/remote-end.png" "$work/remote-end-again.png" 1010x481+24+2) || fail "$x_failure"
[ "$again" = 0 ] || fail "Page Down after Page Up did not show the end again: $again pixels differ"
state_is finished || fail "walking the finished trip left its state: $(cat "$work/check.log")"
echo "PASS: 8 participants on 20 km in random mode, validated, run, suspended, stepped, resumed, the diagram opened, cleared and ended, with keys only; a fresh start validated, run, suspended, moved back one event and resumed to its end by a remote's keys ($back pixels moved back), then walked back one moment and forward to the end again ($before_end pixels)"
