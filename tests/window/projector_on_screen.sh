#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Opens carovana at QT_SCALE_FACTOR=1.5 on a 1920 x 1080 X server of its own, as on a 1080p
# projector, and checks from outside that the window fits the screen and that the track stays
# sharp: every track pixel pure white or black, every row the same height, the gaps within a pixel
# of each other, the finish line one colour.
# Usage: projector_on_screen.sh PROGRAM SCREEN_CHECK. Exits 77 (skipped) only when no X server starts.
set -uo pipefail

program=$1
screen_check=$2
x_screen_size=1920x1080
# shellcheck source=../../tools/x_session.sh
source "$(dirname "$0")/../../tools/x_session.sh"

start_x_server_for_test xdotool xwininfo import
export QT_SCALE_FACTOR=1.5

launch_program || { echo "FAIL: $x_failure"; exit 1; }

for _ in $(seq 100); do
    shot
    "$screen_check" fractional "$work/shot.png" 1.5 >"$work/check.log" && break
    sleep 0.1
done
cat "$work/check.log"
grep -q '^fractional track as expected' "$work/check.log" || { echo "FAIL: the track is not sharp at a scale of 1.5"; exit 1; }

read -r width height < <(xwininfo -id "$window" | sed -n 's/^ *Width: *//p; s/^ *Height: *//p' | paste -sd ' ')
{ [ "$width" -le 1920 ] && [ "$height" -le 1080 ]; } || { echo "FAIL: the window is ${width}x${height} at 1.5, larger than 1920x1080"; exit 1; }
echo "PASS: at QT_SCALE_FACTOR=1.5 the window is ${width} x ${height} on a 1920 x 1080 screen and its track sharp"
