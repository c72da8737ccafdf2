#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Opens carovana on an X server of its own and checks, from outside, what a person would see:
# caption, client size and place, fixed-size and button hints, icon, and the track's pixels.
# Usage: window_on_screen.sh PROGRAM SCREEN_CHECK. Exits 77 (skipped) only when no X server starts.
set -uo pipefail

program=$1
screen_check=$2
# shellcheck source=../../tools/x_session.sh
source "$(dirname "$0")/../../tools/x_session.sh"

fail_counts=yes  # each case is tried, whatever the one before did

start_x_server_for_test xdotool xwininfo xprop import

launch_program || { echo "FAIL: $x_failure"; exit 1; }

# The first paint may follow the mapping by a moment: look again until the track is there, and
# read the window's place and hints only then, when the program has set them all.
wait_for check 100
info=$(xwininfo -id "$window")
field() { sed -n "s/^ *$1: *//p" <<<"$info"; }
[ "$(field Width)" = 1224 ] && [ "$(field Height)" = 637 ] ||
    fail "client area is $(field Width) x $(field Height), not 1224 x 637"
left=$(field 'Absolute upper-left X')
top=$(field 'Absolute upper-left Y')
[ "$left" = 0 ] && [ "$top" = 0 ] || fail "the window opens at ($left, $top), not at the top-left corner"

hints=$(xprop -id "$window" WM_NORMAL_HINTS)
grep -q 'minimum size: 1224 by 637' <<<"$hints" && grep -q 'maximum size: 1224 by 637' <<<"$hints" ||
    fail "the window manager is not told the size is fixed: $hints"

# Motif hints: flags, functions, decorations. Without minimise (8), maximise (16) and close (32)
# among the functions, a window manager that honours them shows none of those buttons.
motif=$(xprop -id "$window" _MOTIF_WM_HINTS | sed -n 's/.*= //p' | tr -d ' ')
IFS=, read -r flags functions decorations _ <<<"$motif"
if [ -z "$motif" ] || (( (flags & 1) == 0 )) || (( functions & (1 | 8 | 16 | 32) )); then
    fail "the window allows minimise, maximise or close: _MOTIF_WM_HINTS = $motif"
fi
if (( flags & 2 )) && (( decorations & (1 | 16 | 32 | 64) )); then
    fail "the window asks for a menu, minimise or maximise decoration: _MOTIF_WM_HINTS = $motif"
fi

# The icon is set right after the first paint: look again until it is there.
has_icon() {
    icon=$(xprop -id "$window" _NET_WM_ICON 2>&1)
    grep -q 'Icon (48 x 48)' <<<"$icon"
}
poll has_icon || fail "the window carries no 48 x 48 icon: $(head -c 300 <<<"$icon")"

cat "$work/check.log"
grep -q '^track as expected' "$work/check.log" || fail "the track on the screen is not as expected"

if [ "$failures" -gt 0 ]; then
    exit 1
fi
echo "PASS: '$caption', 1224 x 637 at (0, 0), fixed size, no window buttons, 48 x 48 icon, track as expected"
