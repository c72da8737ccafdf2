#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs the tests that hear the announcements through the toolkit's accessibility events: these go
# out only once the bridge to a screen reader's bus is up, so the tests get an X server, a session
# bus and an accessibility bus of their own, as a desktop with a screen reader has them.
# Usage: announcements_on_bus.sh TESTS. Exits 77 (skipped) only when no X server starts.
set -uo pipefail

tests=$1
if [ -z "${CAROVANA_OWN_SESSION_BUS:-}" ]; then
    command -v dbus-run-session >/dev/null || { echo "FAIL: dbus-run-session is not installed (scripts/setup.sh installs it)"; exit 1; }
    exec dbus-run-session -- env CAROVANA_OWN_SESSION_BUS=1 bash "$0" "$@"
fi
launcher=/usr/libexec/at-spi-bus-launcher
[ -x "$launcher" ] || { echo "FAIL: $launcher is missing (scripts/setup.sh installs at-spi2-core)"; exit 1; }
# shellcheck source=../../tools/x_session.sh
source "$(dirname "$0")/../../tools/x_session.sh"
start_x_server_for_test
"$launcher" --launch-immediately >/dev/null 2>&1 &
launcher_pid=$!
trap 'kill "$launcher_pid" 2>/dev/null; x_session_cleanup' EXIT
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
"$tests"
