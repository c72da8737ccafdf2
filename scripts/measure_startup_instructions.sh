#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Counts the instructions of carovana's start on its main thread against floor_window's, under
# callgrind on an X server of its own: what main runs outside the event loop, plus the event loop's
# paints of the window (a window left alone paints once). Unlike the times of measure_startup.sh the
# counts do not depend on the machine's load, so they compare two builds measured hours apart.
# Prints both counts, their ratio, the thread that reads the fonts' configuration (off the path),
# and the costliest steps of carovana's start, inclusive.
# Usage: scripts/measure_startup_instructions.sh [SECONDS] (default 8: how long each runs under
# callgrind before it is ended); BUILD_DIR selects carovana's build (default build).
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${1:-8}
build=${BUILD_DIR:-build}
command -v valgrind >/dev/null || { echo "valgrind is not installed"; exit 1; }
cmake --build "$build" --target carovana floor_window >/dev/null

# shellcheck source=../tools/x_session.sh
source tools/x_session.sh
# shellcheck source=pairs.sh
source scripts/pairs.sh
start_x_server || { echo "no X server could be started:"; cat "$work/xvfb.log"; exit 1; }
export HOME=$work/home  # no settings of an earlier start
mkdir -p "$HOME"

# PROGRAM NAME: runs PROGRAM under callgrind for $seconds and writes its inclusive profile.
profile() {
    timeout -s TERM "$seconds" valgrind --tool=callgrind --callgrind-out-file="$work/$2.out" "$1" \
        >"$work/$2.log" 2>&1 || true
    [ -s "$work/$2.out" ] || { echo "callgrind wrote nothing for $1:"; cat "$work/$2.log"; exit 1; }
    callgrind_annotate --inclusive=yes --threshold=100 "$work/$2.out" >"$work/$2.txt" 2>/dev/null
}

# The inclusive count of the first function whose line matches PATTERN in profile NAME.
count() { grep -E -m1 "$2" "$work/$1.txt" | awk '{ gsub(",", "", $1); print $1 }'; }

# Main's instructions outside the event loop, plus the paints inside it.
path() {
    local main exec paint
    main=$(count "$1" ':main \[')
    exec=$(count "$1" '\?\?\?:QApplication::exec\(\)')
    paint=$(count "$1" 'QWidgetRepaintManager::paintAndFlush\(\)')
    echo $((main - exec + paint))
}

echo "load average at the start: $(load_average) (the counts do not depend on it)"
profile "$build/app/carovana" carovana
profile "$build/bench/floors/floor_window" floor
program=$(path carovana)
floor=$(path floor)
fonts=$(count carovana 'FontWarmUp')
awk -v p="$program" -v f="$floor" -v t="${fonts:-0}" 'BEGIN {
    printf "  start-up on the main thread, up to the first picture: carovana %.1f M instructions, floor_window %.1f M, ratio %.2f\n", p / 1e6, f / 1e6, p / f
    printf "  the fonts configuration, read on a thread of its own meanwhile: %.1f M\n", t / 1e6
}'
echo "  carovana's costliest steps, inclusive (M instructions):"
grep -E 'carovana::|QApplication::QApplication|QWidget::show\(\) |paintAndFlush|QFontDatabasePrivate::findFont|hb_shape_full' \
    "$work/carovana.txt" | grep -v -E 'FontWarmUp|std::|/usr/include/|indexed_set.h' | head -16 |
    awk '{ n = $1; gsub(",", "", n); $1 = ""; $2 = ""; sub(/^ +/, ""); sub(/ \[.*/, ""); sub(/^[^:]*:/, "");
           gsub(/\(anonymous namespace\)::/, ""); sub(/\(.*$/, "");
           printf "    %7.2f  %s\n", n / 1e6, $0 }'
echo "load average at the end: $(load_average)"
