#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Takes the screenshots a software centre shows, from the program itself on an Xvfb server of its
# own: docs/window.png, the main window 5 s into a run played over 20 s, and docs/diagram-window.png,
# the space-time diagram's window once that run has ended. Then "Esci" ends the program.
# Usage: scripts/make_screenshots.sh; BUILD_DIR selects the build (default build).
set -uo pipefail
cd "$(dirname "$0")/.."
build=${BUILD_DIR:-build}

fail_label=make_screenshots.sh

for tool in Xvfb xdpyinfo xdotool import convert; do
    command -v "$tool" >/dev/null || fail "$tool is not installed (scripts/setup.sh installs it)"
done
cmake --build "$build" --target carovana screen_check >/dev/null || fail "cannot build carovana and screen_check in $build"
program=$PWD/$build/app/carovana
screen_check=$PWD/$build/tools/screen_check
# shellcheck source=../tools/x_session.sh
source tools/x_session.sh

# The main window's area: it opens at (0, 0) and nothing moves it.
window_area=1224x637+0+0

start_x_server || fail "no X server could be started: $(cat "$work/xvfb.log")"
open_program || fail "$x_failure"

# "20 s", so that 5 s in the trip is a quarter of the way.
choose_durata 3 || fail "$x_failure"
press_convalida || fail "$x_failure"
press via
sleep 5
import -window root -crop "$window_area" +repage "$work/window.png" || fail "cannot grab the main window"

# The rest of the 20 s, and some room for a busy machine.
wait_for finished 300 || fail "the run did not end within 30 s: $(cat "$work/check.log")"

press diagramma
diagram=$(wait_for_window "$diagram_caption") || fail "'Diagramma' opened no window '$diagram_caption'"
# Its first paint draws the ground and the whole run.
sleep 1
import -window "$diagram" "$work/diagram-window.png" || fail "cannot grab the diagram's window"
# With no window manager it opened over the main window: out of the way of "Esci".
xdotool windowunmap --sync "$diagram" || fail "cannot move the diagram's window out of the way"

press_esci || fail "$x_failure"

mkdir -p docs
mv "$work/window.png" docs/window.png
mv "$work/diagram-window.png" docs/diagram-window.png
echo "wrote docs/window.png ($(identify -format '%wx%h' docs/window.png)) and docs/diagram-window.png ($(identify -format '%wx%h' docs/diagram-window.png))"
