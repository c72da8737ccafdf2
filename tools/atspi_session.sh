# SPDX-License-Identifier: GPL-3.0-or-later
# Sourced by the measuring scripts that listen to carovana over AT-SPI, as a screen reader does,
# from the project's folder with build set, and with the script's own arguments: the script runs
# again under a session bus of its own, so that the accessibility bus it starts ends with it (the
# buses' chatter goes nowhere; the script's own output comes back on descriptors 3 and 4). Then
# it checks the tools, sets python to the Python that has pyatspi, starts an X server of its own
# (x_session.sh) and turns the toolkit's AT-SPI bridge on for the program it will launch.
if [ -z "${CAROVANA_OWN_SESSION_BUS:-}" ]; then
    cmake --build "$build" --target carovana >/dev/null
    exec 3>&1 4>&2
    exec dbus-run-session -- env CAROVANA_OWN_SESSION_BUS=1 bash "$0" "$@" >/dev/null 2>&1
fi
exec 1>&3 2>&4 3>&- 4>&-

for tool in Xvfb xdpyinfo xdotool; do
    command -v "$tool" >/dev/null || { echo "$tool is not installed (scripts/setup.sh installs it)"; exit 1; }
done
# The system's Python, which Debian's python3-pyatspi is for, also where another one comes first.
python=/usr/bin/python3
[ -x "$python" ] || python=python3
"$python" -c 'import pyatspi' 2>/dev/null || { echo "python3-pyatspi is not installed (scripts/setup.sh installs it)"; exit 1; }

# shellcheck source=x_session.sh
source tools/x_session.sh
start_x_server || { echo "no X server could be started:"; cat "$work/xvfb.log"; exit 1; }
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
