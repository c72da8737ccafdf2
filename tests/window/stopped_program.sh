#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# A program under test that never shows its window must make a screen test fail, with a message
# that says why, within the window wait, and leave no process behind. Runs SCRIPT with a program
# that is stopped (SIGSTOP) from its start, or with --hung one that runs but never opens a window.
# Usage: stopped_program.sh [--stopped | --hung] SCRIPT PROGRAM SCREEN_CHECK [MORE ARGUMENTS OF SCRIPT...]
set -uo pipefail

kind=stopped
case ${1:-} in
    --stopped) shift ;;
    --hung) kind=hung; shift ;;
esac
script=$1
real=$2
shift 2
source "$(dirname "$0")/../../tools/x_session.sh"
command -v Xvfb >/dev/null || skip_or_fail "Xvfb is not installed"
fail_counts=yes  # each case is tried, whatever the one before did

if [ "$kind" = stopped ]; then
    cat >"$work/program" <<WRAPPER
#!/bin/sh
echo \$\$ >>"$work/pids"
kill -STOP \$\$
exec "$real" "\$@"
WRAPPER
    reason='was stopped'
else
    cat >"$work/program" <<WRAPPER
#!/bin/sh
echo \$\$ >>"$work/pids"
exec sleep 600
WRAPPER
    reason='no window .* was mapped within'
fi
chmod +x "$work/program"

# The wait for a window is the only wait a program that shows none reaches: a short one proves
# the script gives up on it, and that the first failed launch ends the script.
export CAROVANA_WINDOW_WAIT_S=2
limit=60
start=$SECONDS
timeout --kill-after=5 "$limit" bash "$script" "$work/program" "$@" >"$work/out.log" 2>&1
status=$?
took=$((SECONDS - start))

case $status in
    1) echo "ok: $(basename "$script") failed with status 1 after $took s" ;;
    77) echo "SKIP: $(basename "$script") found no X server"; cat "$work/out.log"; exit 77 ;;
    124 | 137) fail "$(basename "$script") was still waiting after $limit s" ;;
    *) fail "$(basename "$script") ended with status $status, not 1" ;;
esac
grep -q "FAIL.*$reason" "$work/out.log" || fail "$(basename "$script") failed without saying that the program $kind"
[ -s "$work/pids" ] || fail "the $kind program never started"
while read -r pid; do
    if kill -0 "$pid" 2>/dev/null; then
        fail "the $kind program $pid is still there"
        kill -KILL "$pid" 2>/dev/null
    fi
done <"$work/pids"
if [ "$failures" -ne 0 ]; then
    echo "--- what $(basename "$script") said:"
    cat "$work/out.log"
    exit 1
fi
echo "PASS: a $kind program made $(basename "$script") fail in $took s, saying why, and nothing was left"
