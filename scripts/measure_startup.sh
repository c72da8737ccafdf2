#!/usr/bin/env bash
# Measures how long carovana takes from the start of its process to its track on the screen, on
# an X server of its own with no window manager; prints each run and the median. Aim: under 200 ms.
# Usage: scripts/measure_startup.sh [RUNS] (default 10); BUILD_DIR selects the build (default build).
set -euo pipefail
cd "$(dirname "$0")/.."

runs=${1:-10}
build=${BUILD_DIR:-build}
cmake --build "$build" --target carovana screen_check >/dev/null

work=$(mktemp -d)
x_pid=''
cleanup() {
    [ -n "$x_pid" ] && kill "$x_pid" 2>/dev/null
    wait 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
x_pid=$!
for _ in $(seq 100); do
    [ -s "$work/display" ] && break
    sleep 0.05
done
[ -s "$work/display" ] || { echo "no X server could be started:"; cat "$work/xvfb.log"; exit 1; }

# screen_check starts the program, polls the screen for its track and prints the times.
DISPLAY=":$(head -n1 "$work/display")" QT_QPA_PLATFORM=xcb \
    "$build/tests/window/screen_check" startup "$build/app/carovana" "$runs"
