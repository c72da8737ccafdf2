#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs the default case on a real X server of its own, driven from outside with the mouse:
# "Convalida", "Via", wait for the run to end, then every visible cell of the track against the
# final picture the headless runner draws for the same case (32 walkers at 10 km/h on 10 km).
# Finally "Esci" must end the program at once with status 0.
# Usage: run_on_screen.sh PROGRAM SCREEN_CHECK RUNNER. Exits 77 (skipped) only when no X server starts.
set -uo pipefail

program=$1
screen_check=$2
runner=$3
# shellcheck source=../../tools/x_session.sh
source "$(dirname "$0")/../../tools/x_session.sh"


# The runner's picture comes first: if it cannot be drawn there is nothing to compare with.
"$runner" --fixed 10 --count 32 --length 10 --track "$work/expected.png" >"$work/runner.log" 2>&1 ||
    { cat "$work/runner.log"; fail "the headless runner could not draw the expected track"; }

start_x_server_for_test xdotool import

open_program || fail "$x_failure"

# "Massima velocità": the run then takes well under a second instead of the 20 s of the default pace.
choose_durata 0 || fail "$x_failure"
press_convalida || fail "$x_failure"

press via
# The run takes well under a second; 30 s leaves room for a slow, busy machine.
if ! wait_for finished 300; then
    cat "$work/check.log"
    "$screen_check" track "$work/shot.png" "$work/expected.png"
    fail "the run did not end within 30 s of 'Via'"
fi
cat "$work/check.log"

shot
"$screen_check" track "$work/shot.png" "$work/expected.png" ||
    fail "the track after the run is not the runner's final picture for 32 at 10 km/h on 10 km"

press_esci || fail "$x_failure"

echo "PASS: after 'Convalida' and 'Via' the run ended with the runner's final picture in all 32 x 1010 cells; 'Esci' ended the program with status 0"
