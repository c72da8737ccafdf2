#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# A teacher with a presenter's remote, on a real X server of its own: its "next" is Page Down, its
# "back" Page Up, its "blank screen" B or the full stop. Nothing but those keys, from the first
# press on: Page Down, Page Down, B, Page Up, full stop, the run to its end, then Page Up and Page
# Down through the finished trip, every step checked
# on the screen from outside. The case is a first start's, 32 participants at 10 km/h on 10 km;
# the pace, "10 s", is remembered from an earlier lesson.
# The window gets the input focus from the X server (no window manager, no pointer); every action
# after that is a key.
# Usage: remote_on_screen.sh PROGRAM SCREEN_CHECK. Exits 77 (skipped) only when no X server starts.
set -uo pipefail

program=$1
screen_check=$2
# shellcheck source=../../tools/x_session.sh
source "$(dirname "$0")/../../tools/x_session.sh"

start_x_server_for_test xdotool import
# Durata's entries: 0 "Massima velocità", 1 "5 s", 2 "10 s", 3 "20 s" (a first start's).
mkdir -p "$XDG_CONFIG_HOME/carovana"
printf '[General]\nDurata=2\n' >"$XDG_CONFIG_HOME/carovana/carovana.conf"
open_program || fail "$x_failure"
xdotool windowfocus --sync "$window" || fail "the window could not be given the input focus"
keys() { xdotool key --clearmodifiers --delay 40 "$@"; }
# The colour of a screen pixel, as ImageMagick reads it from a fresh grab.
pixel() { shot && convert "$work/shot.png" -format "%[pixel:p{$1,$2}]" info:; }

keys Next
wait_for_state validated || fail "the first Page Down did not validate: $(cat "$work/check.log")"
keys Next
wait_for_state running || fail "the second Page Down did not start the run: $(cat "$work/check.log")"

# Some pick-ups and drop-offs to go back over: the first rider was dropped at 1.507 km, the
# motorbike came back for the second at 0.274 km and has carried him past 0.5 km once the yellow of
# a rider's trail stands in row 2 at column 40 (the drawing area is 24 + x, 2 + y on the screen).
row2=''
second_ride_under_way() {
    row2=$(pixel $((24 + 40)) $((2 + 15 * 2 - 12 + 5))) || { row2="no reading"; return 1; }
    [ "$row2" = "srgb(255,255,0)" ]
}
poll second_ride_under_way || fail "the second rider's ride never showed in row 2 (column 40 is $row2, not yellow)"
keys b
wait_for_state suspended || fail "B did not suspend the run: $(cat "$work/check.log")"
# The suspended run's last frame is on the screen once the track stands still.
cp "$work/shot.png" "$work/previous.png"
poll still 1010x481+24+2 || fail "the track did not stand still while suspended${x_failure:+: $x_failure}"
cp "$work/shot.png" "$work/remote-suspended.png"
keys Prior
# Page Up shows the last event before that moment at once, in one repaint.
cp "$work/remote-suspended.png" "$work/previous.png"
poll changed_and_still "$work/remote-suspended.png" 1010x481+24+2 ||
    fail "Page Up moved nothing back on the track${x_failure:+: $x_failure}"
cp "$work/shot.png" "$work/remote-back.png"
wait_for_state suspended || fail "Page Up did not leave the run suspended: $(cat "$work/check.log")"
back=$(differing_pixels "$work/remote-suspended.png" "$work/remote-back.png" 1010x481+24+2) || fail "$x_failure"
[ "$back" != 0 ] || fail "Page Up moved nothing back on the track"
keys period
wait_for_state running || fail "the full stop did not resume the run: $(cat "$work/check.log")"
wait_for finished 400 || fail "the resumed run did not end: $(cat "$work/check.log")"
# The finished trip, both ways: Page Up shows the moment before the end, Page Down the end again.
cp "$work/shot.png" "$work/previous.png"
poll still 1010x481+24+2 || fail "the track did not stand still at the end${x_failure:+: $x_failure}"
cp "$work/shot.png" "$work/remote-end.png"
keys Prior
cp "$work/remote-end.png" "$work/previous.png"
poll changed_and_still "$work/remote-end.png" 1010x481+24+2 ||
    fail "Page Up at the end moved nothing back on the track${x_failure:+: $x_failure}"
cp "$work/shot.png" "$work/remote-end-back.png"
before_end=$(differing_pixels "$work/remote-end.png" "$work/remote-end-back.png" 1010x481+24+2) || fail "$x_failure"
keys Next
# Page Down brings the end back exactly: poll until the track is the end's again.
end_again() {
    shot || return 1
    again=$(differing_pixels "$work/remote-end.png" "$work/shot.png" 1010x481+24+2) || return 1
    [ "$again" = 0 ]
}
again=''
poll end_again || fail "Page Down after Page Up did not show the end again: ${again:-?} pixels differ${x_failure:+: $x_failure}"
state_is finished || fail "walking the finished trip left its state: $(cat "$work/check.log")"
echo "PASS: a first start validated, run, suspended, moved back one event and resumed to its end by a remote's keys ($back pixels moved back), then walked back one moment and forward to the end again ($before_end pixels)"
