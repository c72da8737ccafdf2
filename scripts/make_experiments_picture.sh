#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Takes docs/experiments.png from the program itself on an Xvfb server of its own: a class of 32
# at random speeds up to 20 km/h validated in the main window, "Esperimenti", the number of
# participants varied from 2 to 32 with 20 random classes of each, "Calcola", and the window once
# the chart is drawn, the validated class marked among the others (it is drawn afresh each time).
# Then "Esci" ends the program.
# Usage: scripts/make_experiments_picture.sh; BUILD_DIR selects the build (default build).
set -uo pipefail
cd "$(dirname "$0")/.."
build=${BUILD_DIR:-build}

fail_label=make_experiments_picture.sh

for tool in Xvfb xdpyinfo xdotool import; do
    command -v "$tool" >/dev/null || fail "$tool is not installed (scripts/setup.sh installs it)"
done
cmake --build "$build" --target carovana screen_check >/dev/null || fail "cannot build carovana and screen_check in $build"
program=$PWD/$build/app/carovana
screen_check=$PWD/$build/tools/screen_check
# shellcheck source=../tools/x_session.sh
source tools/x_session.sh

random_option=(444 540)  # "Random" in the speeds' frame, on its round indicator
esperimenti=(444 615)

start_x_server || fail "no X server could be started: $(cat "$work/xvfb.log")"
open_program || fail "$x_failure"
press random_option
press_convalida || fail "$x_failure"
press esperimenti
window=$(wait_for_window 'Carovana - Esperimenti') || fail "'Esperimenti' opened no window"
# With no window manager the window takes the keyboard only when told; it opens with "Varia" on
# "Numero partecipanti", from 2 to 32, and the focus on "Varia".
xdotool windowfocus --sync "$window" || fail "cannot give the experiments' window the keyboard"
sleep 0.5
# Tab to "ripetizioni" (Varia, da, a, passo, ripetizioni): 20 classes of each size.
xdotool key --delay 80 Tab Tab Tab Tab ctrl+a 2 0 Tab Tab space || fail "xdotool could not type"
# The chart is drawn once the cases are in; a loaded machine gets some time.
sleep 3
import -window "$window" "$work/experiments.png" || fail "cannot grab the experiments' window"
xdotool windowunmap --sync "$window" || fail "cannot move the experiments' window out of the way"
press_esci || fail "$x_failure"

mkdir -p docs
mv "$work/experiments.png" docs/experiments.png
echo "wrote docs/experiments.png ($(identify -format '%wx%h' docs/experiments.png))"
