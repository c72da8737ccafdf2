#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Measures how long a moment of a finished trip takes to show: the heaviest case (32 walkers at
# 1 km/h on 10 km, 39,001 passes), a click on the diagram window's cursor at the start, the middle
# and the end of the trip, timed from the click to the moment's track on the screen, on an X server
# of its own. Each moment's picture is first taken from the screen; then the three are clicked in
# turn, each from the one before, so that every timed click changes the picture.
# Prints every click and the medians (aim: within a display frame, 16 ms).
# Usage: scripts/measure_moments.sh [RUNS] (default 5); BUILD_DIR selects the build (default build).
set -euo pipefail
cd "$(dirname "$0")/.."

runs=${1:-5}
build=${BUILD_DIR:-build}
cmake --build "$build" --target carovana screen_check screen_timer >/dev/null
program=$build/app/carovana
screen_check=$build/tools/screen_check
screen_timer=$build/tools/screen_timer

# Room for the diagram's window under the main one, where it covers none of the track.
x_screen_size=1280x1400
# shellcheck source=../tools/x_session.sh
source tools/x_session.sh
start_x_server || { echo "no X server could be started:"; cat "$work/xvfb.log"; exit 1; }

# The cursor's row and its ends, in the diagram's window at the size it opens with and placed at
# (0, 660): the handle's centre stands under 0 at x = 91 and under the end of the trip at x = 965;
# a click just outside either end puts it there exactly.
diagram_top=660
cursor_y=$((diagram_top + 624))
declare -A cursor_x=([start]=86 [middle]=528 [end]=970)

open_program || { echo "$x_failure"; exit 1; }
xdotool mousemove "${setfix_left[@]}" click --repeat 9 --delay 60 1
choose_durata 0 || { echo "$x_failure"; exit 1; }
press_convalida || { echo "$x_failure"; exit 1; }
press via
wait_for_state finished || { echo "the run did not reach the finished state"; exit 1; }
press diagramma
diagram=$(wait_for_window "$diagram_caption") || { echo "the diagram's window did not open"; exit 1; }
xdotool windowmove --sync "$diagram" 0 "$diagram_top"
sleep 0.5

# The drawing area of the track, as screen_timer compares it.
for moment in start middle end; do
    xdotool mousemove "${cursor_x[$moment]}" "$cursor_y" click 1
    sleep 0.5
    import -window root -crop 1010x481+24+2 +repage "$work/$moment.png"
done
if cmp -s "$work/start.png" "$work/middle.png" || cmp -s "$work/middle.png" "$work/end.png"; then
    echo "the clicks on the cursor did not show three different moments"
    exit 1
fi

[ -n "${KEEP_SHOTS:-}" ] && cp "$work"/start.png "$work"/middle.png "$work"/end.png "$KEEP_SHOTS"/
declare -A times=([start]='' [middle]='' [end]='')
echo "heaviest case, finished: click on the cursor to the moment's track on the screen"
for run in $(seq "$runs"); do
    for moment in start middle end; do
        "$screen_timer" time-click "${cursor_x[$moment]}" "$cursor_y" "$work/$moment.png" 10 >"$work/time.log" ||
            { cat "$work/time.log"; exit 1; }
        seconds=$(sed -n 's/^\([0-9.]*\) s from the click.*/\1/p' "$work/time.log")
        startup=$(sed -n 's/.*xdotool start-up about \([0-9.]*\) ms.*/\1/p' "$work/time.log")
        times[$moment]+="$seconds "
        printf 'run %d, %-6s %6.1f ms (xdotool start-up about %s ms)\n' "$run" "$moment:" \
            "$(echo "$seconds * 1000" | bc -l)" "$startup"
        sleep 0.2
    done
done

median() { tr ' ' '\n' | sed '/^$/d' | sort -g | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
for moment in start middle end; do
    m=$(echo "${times[$moment]}" | median)
    printf 'median %-6s %6.1f ms\n' "$moment:" "$(echo "$m * 1000" | bc -l)"
done
press_esci || { echo "$x_failure"; exit 1; }
