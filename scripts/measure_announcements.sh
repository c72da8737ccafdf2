#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Records what a screen reader hears of one trial: starts carovana on an X server, a session bus
# and an accessibility bus of its own, listens over AT-SPI (as Orca does) to every change of an
# accessible name, and drives one trial by a presenter's remote keys alone: + (Durata 10 s),
# Page Down (Convalida), Page Down (Via), B after 6 s, Page Up (the previous event), full stop,
# the run to its end. Prints each event heard: seconds from the first key, its type, the role and
# the words. Aim: every change of phase, the moment after the move, a progress line at most every
# 5 s, and nothing else from the announcement object.
# Usage: scripts/measure_announcements.sh; BUILD_DIR selects the build (default build).
set -euo pipefail
cd "$(dirname "$0")/.."

build=${BUILD_DIR:-build}
# shellcheck source=../tools/atspi_session.sh
source tools/atspi_session.sh "$@"

program=$build/app/carovana
launch_program || { echo "$x_failure"; exit 1; }

heard=$work/heard.txt
"$python" - "$heard" "$app_pid" <<'EOF_PY' &
import sys
import time

import pyatspi

out = open(sys.argv[1], "w", buffering=1)
pid = int(sys.argv[2])
start = time.monotonic()


def heard(event):
    try:
        if event.host_application.get_process_id() != pid:
            return
        role = event.source.getRoleName()
        name = event.source.name
    except Exception:
        role, name = "?", "?"
    print(f"{time.monotonic() - start:6.2f} s  {event.type}  {role}: {name}", file=out)


pyatspi.Registry.registerEventListener(heard, "object:property-change:accessible-name")
print("listening", file=out)
pyatspi.Registry.start()
EOF_PY
listener=$!
trap 'kill "$listener" 2>/dev/null || true; x_session_cleanup' EXIT
for _ in $(seq 100); do grep -q listening "$heard" 2>/dev/null && break; sleep 0.1; done
sleep 1  # the program's bridge learns of the new listener

xdotool windowfocus --sync "$window"
keys() { xdotool key --clearmodifiers --delay 40 "$@"; }
keys plus Next
sleep 0.5
keys Next
sleep 6
keys b
sleep 1
keys Prior
sleep 1
keys period
sleep 12
kill "$listener" 2>/dev/null || true
grep -v '^listening$' "$heard" || true
echo "announcements: $(grep -c 'accessible-name' "$heard" || true) name changes heard"
