#!/usr/bin/env bash
# Runs the default case on a real X server of its own, driven from outside with the mouse:
# "Convalida", "Via", wait for the run to end, then every visible cell of the track against the
# final picture the headless runner draws for the same case (32 walkers at 10 km/h on 10 km).
# Finally "Esci" must end the program at once with status 0.
# Usage: run_on_screen.sh PROGRAM SCREEN_CHECK RUNNER. Exits 77 (skipped) only when no X server starts.
set -uo pipefail

program=$1
screen_check=$2
runner=$3
# shellcheck source=x_session.sh
source "$(dirname "$0")/x_session.sh"

fail() {
    echo "FAIL: $*"
    exit 1
}

# The runner's picture comes first: if it cannot be drawn there is nothing to compare with.
"$runner" --fixed 10 --count 32 --length 10 --track "$work/expected.png" >"$work/runner.log" 2>&1 ||
    { cat "$work/runner.log"; fail "the headless runner could not draw the expected track"; }

start_x_server_for_test xdotool import

"$program" >"$work/program.log" 2>&1 &
app_pid=$!

if ! wait_for_window >/dev/null; then
    cat "$work/program.log"
    fail "no window '$caption' was mapped"
fi

# A click before the first paint could land on a window that is not ready for it.
wait_for check 50 || { cat "$work/check.log"; fail "the track of the fresh window never appeared"; }

# "Massima velocità": the wheel over Durata moves to its first entry; the run then takes well
# under a second instead of the 20 s of the default pace.
xdotool mousemove "${durata[@]}" click --repeat 6 --delay 30 4
xdotool mousemove "${convalida[@]}" click 1
wait_for_state validated || { cat "$work/check.log"; fail "'Convalida' did not lead to the validated state"; }

xdotool mousemove "${via[@]}" click 1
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

kill -0 "$app_pid" 2>/dev/null || fail "the program ended before 'Esci' was pressed"
xdotool mousemove "${esci[@]}" click 1
ended=''
for _ in $(seq 20); do
    state=$(ps -o stat= -p "$app_pid" 2>/dev/null)
    if [ -z "$state" ] || [[ $state == Z* ]]; then
        ended=yes
        break
    fi
    sleep 0.1
done
[ -n "$ended" ] || fail "the program was still running 2 s after 'Esci'"
wait "$app_pid"
status=$?
app_pid=''
[ "$status" -eq 0 ] || { cat "$work/program.log"; fail "the program ended with status $status after 'Esci', not 0"; }

echo "PASS: after 'Convalida' and 'Via' the run ended with the runner's final picture in all 32 x 1010 cells; 'Esci' ended the program with status 0"
