#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Measures how long carovana takes from the start of its process to its track on the screen, on
# an X server of its own with no window manager; prints each run and the median. Aim: under 200 ms.
# Usage: scripts/measure_startup.sh [RUNS] (default 10); BUILD_DIR selects the build (default build).
set -euo pipefail
cd "$(dirname "$0")/.."

runs=${1:-10}
build=${BUILD_DIR:-build}
cmake --build "$build" --target carovana screen_timer >/dev/null

# shellcheck source=../tools/x_session.sh
source tools/x_session.sh
start_x_server || { echo "no X server could be started:"; cat "$work/xvfb.log"; exit 1; }

# screen_timer starts the program, polls the screen for its track and prints the times.
"$build/tools/screen_timer" startup "$build/app/carovana" "$runs"
