#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Opens carovana at a projector's scale on an X server of its own and checks from outside that the
# track stays sharp and the window as large as it should be:
#   2    on a 2560 x 1400 screen: each track pixel a 2 x 2 block of one colour, the finish line 2 px
#        wide, the window 2448 x 1274 pixels;
#   1.5  on a 1920 x 1080 screen, as a 1080p projector: every track pixel pure white or black, every
#        row the same height, the gaps within a pixel of each other, the finish line one colour,
#        and the window inside the screen.
# Usage: scaled_on_screen.sh PROGRAM SCREEN_CHECK [SCALE] (2 unless given). Exits 77 (skipped) only
# when no X server starts.
set -uo pipefail

program=$1
screen_check=$2
scale=${3:-2}
case $scale in
    2) x_screen_size=2560x1400 check=scaled ;;
    1.5) x_screen_size=1920x1080 check=fractional ;;
    *) echo "FAIL: no checks for a scale of $scale (2 or 1.5)"; exit 1 ;;
esac
# shellcheck source=../../tools/x_session.sh
source "$(dirname "$0")/../../tools/x_session.sh"

start_x_server_for_test xdotool xwininfo import
export QT_SCALE_FACTOR=$scale

launch_program || fail "$x_failure"

# The first paint may follow the mapping by a moment.
for _ in $(seq 100); do
    shot
    "$screen_check" "$check" "$work/shot.png" "$scale" >"$work/check.log" && break
    sleep 0.1
done
cat "$work/check.log"
grep -q "^$check track as expected" "$work/check.log" || fail "the track is not sharp at a scale of $scale"

read -r width height < <(xwininfo -id "$window" | sed -n 's/^ *Width: *//p; s/^ *Height: *//p' | paste -sd ' ')
if [ "$scale" = 2 ]; then
    [ "${width}x${height}" = 2448x1274 ] || fail "the window is ${width}x${height} pixels at a scale of 2, not 2448x1274"
else
    { [ "$width" -le 1920 ] && [ "$height" -le 1080 ]; } || fail "the window is ${width}x${height} at 1.5, larger than 1920x1080"
fi
echo "PASS: at QT_SCALE_FACTOR=$scale the window is ${width} x ${height} on a ${x_screen_size/x/ x } screen and its track sharp"
