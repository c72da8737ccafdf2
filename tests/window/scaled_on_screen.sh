#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Opens carovana twice as large (QT_SCALE_FACTOR=2, as on a projector) on an X server of its own
# and checks from outside that the track stays crisp: each of its pixels a 2 x 2 block of one
# colour, the finish line 2 px wide, and the window 2448 x 1274 pixels.
# Usage: scaled_on_screen.sh PROGRAM SCREEN_CHECK. Exits 77 (skipped) only when no X server starts.
set -uo pipefail

program=$1
screen_check=$2
x_screen_size=2560x1400
# shellcheck source=../../tools/x_session.sh
source "$(dirname "$0")/../../tools/x_session.sh"

start_x_server_for_test xdotool xwininfo import
export QT_SCALE_FACTOR=2

launch_program || { echo "FAIL: $x_failure"; exit 1; }

# The first paint may follow the mapping by a moment.
for _ in $(seq 100); do
    shot
    "$screen_check" scaled "$work/shot.png" 2 >"$work/check.log" && break
    sleep 0.1
done
cat "$work/check.log"
grep -q '^scaled track as expected' "$work/check.log" || { echo "FAIL: the track is not crisp at a scale of 2"; exit 1; }

size=$(xwininfo -id "$window" | sed -n 's/^ *Width: *//p; s/^ *Height: *//p' | paste -sd x)
[ "$size" = 2448x1274 ] || { echo "FAIL: the window is $size pixels at a scale of 2, not 2448x1274"; exit 1; }
echo "PASS: at QT_SCALE_FACTOR=2 the window is 2448 x 1274 and every track pixel a 2 x 2 block of one colour"
