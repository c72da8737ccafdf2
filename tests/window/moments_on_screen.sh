#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Back in time on a real X server of its own, checked from outside: the default case at "20 s",
# Sospendi at once, Passo to participant 1's drop-off and again to participant 2's pick-up, then
# "Evento precedente" in the diagram's window: the track is the drop-off's again, pixel for pixel.
# Resumed there at the fastest pace, the trip ends on the headless runner's final picture. Then a
# click on the middle of the diagram's cursor shows another picture, and one on its end the final
# picture again.
# Usage: moments_on_screen.sh PROGRAM SCREEN_CHECK RUNNER. Exits 77 (skipped) only when no X server starts.
set -uo pipefail

program=$1
screen_check=$2
runner=$3
# Room for the diagram's window under the main one, where it covers none of the track.
x_screen_size=1280x1400
# shellcheck source=../../tools/x_session.sh
source "$(dirname "$0")/../../tools/x_session.sh"


# The diagram's window at the size it opens with, placed at (0, 660): "Evento precedente" at its
# bottom left, and the cursor's row with its middle and a point just past its end.
diagram_top=660
evento_precedente=(70 $((diagram_top + 648)))
cursor_middle=(528 $((diagram_top + 624)))
cursor_end=(970 $((diagram_top + 624)))

# The drawing area of the track from a fresh grab, into FILE.
track_into() {
    shot "$work/full.png" && convert "$work/full.png" -crop 1010x481+24+2 +repage "$1"
}
# Whether two pictures are the same; a comparison that cannot be made ends the test.
same_pictures() {
    local differing
    differing=$(differing_pixels "$1" "$2") || fail "$x_failure"
    [ "$differing" = 0 ]
}

start_x_server_for_test xdotool import compare
"$runner" --fixed 10 --count 32 --length 10 --track "$work/final.png" >/dev/null || fail "the runner could not write the final track"
open_program || fail "$x_failure"
press_convalida || fail "$x_failure"
press via
press ferma
wait_for_state suspended || fail "Sospendi did not suspend the run: $(cat "$work/check.log")"

# A step ends when Ripristina is usable again, the suspended state once more, and the track has
# moved and stands still.
stepped() { changed_and_still "$work/before-step.png" 1010x481+24+2 && state_is suspended; }
step() {
    shot "$work/before-step.png" || fail "the screen could not be grabbed into before-step.png"
    cp "$work/before-step.png" "$work/previous.png"
    press passo
    x_failure=''
    poll stepped || fail "Passo did not end with a new track in the suspended state${x_failure:+: $x_failure}: $(cat "$work/check.log")"
}
step
track_into "$work/drop-off.png" || fail "the track could not be grabbed into drop-off.png"
step
track_into "$work/pick-up.png" || fail "the track could not be grabbed into pick-up.png"
same_pictures "$work/drop-off.png" "$work/pick-up.png" && fail "the second Passo changed nothing on the track"

press diagramma
diagram=$(wait_for_window "$diagram_caption") || fail "'Diagramma' opened no window '$diagram_caption'"
xdotool windowmove --sync "$diagram" 0 "$diagram_top" || fail "cannot place the diagram's window"
# Clicked once the diagram's window stands drawn in its place: two grabs in a row the same there.
shot "$work/previous.png" || fail "the screen could not be grabbed"
poll still 1000x700+0+"$diagram_top" || fail "the diagram's window never stood still${x_failure:+: $x_failure}"
press evento_precedente
back_at_the_drop_off() { track_into "$work/back.png" && same_pictures "$work/back.png" "$work/drop-off.png"; }
poll back_at_the_drop_off ||
    fail "after 'Evento precedente' the track is not the one of the drop-off: $(differing_pixels "$work/back.png" "$work/drop-off.png") pixels differ"
wait_for_state suspended || fail "moving back left the suspended state: $(cat "$work/check.log")"

# On from there at the fastest pace, to the end.
choose_durata 0 || fail "$x_failure"
press ferma
wait_for finished 100 || fail "the resumed run did not end: $(cat "$work/check.log")"
"$screen_check" track "$work/shot.png" "$work/final.png" >"$work/check.log" ||
    fail "the resumed run did not end on the runner's final picture: $(cat "$work/check.log")"

# Through the finished trip: the middle, then the end again.
shot "$work/at-the-end.png" || fail "the screen could not be grabbed into at-the-end.png"
cp "$work/at-the-end.png" "$work/previous.png"
press cursor_middle
poll changed_and_still "$work/at-the-end.png" 1010x481+24+2 ||
    fail "the middle of the cursor changed nothing on the track${x_failure:+: $x_failure}"
track_into "$work/middle.png" || fail "the track could not be grabbed into middle.png"
convert "$work/final.png" -crop 1010x481+0+0 +repage "$work/final-area.png" || fail "the runner's final track could not be cropped"
same_pictures "$work/middle.png" "$work/final-area.png" && fail "the middle of the cursor shows the final picture"
press cursor_end
final_again() { shot && "$screen_check" track "$work/shot.png" "$work/final.png" >"$work/check.log"; }
poll final_again || fail "back at the cursor's end the track is not the final picture: $(cat "$work/check.log")"

press_esci || fail "$x_failure"
echo "PASS: back one event from the second pick-up, on to the end, through the finished trip and back"
