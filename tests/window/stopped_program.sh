#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# A program under test that is stopped (SIGSTOP) must make a screen test fail, with a message,
# within its own deadlines, and leave no process behind: runs SCRIPT with a program that is
# stopped from its start.
# Usage: stopped_program.sh SCRIPT PROGRAM SCREEN_CHECK [MORE ARGUMENTS OF SCRIPT...]
set -uo pipefail

script=$1
real=$2
shift 2
command -v Xvfb >/dev/null || { echo "SKIP: Xvfb is not installed"; exit 77; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cat >"$work/stopped" <<WRAPPER
#!/bin/sh
echo \$\$ >>"$work/pids"
kill -STOP \$\$
exec "$real" "\$@"
WRAPPER
chmod +x "$work/stopped"

limit=560
start=$(date +%s)
timeout --kill-after=5 "$limit" bash "$script" "$work/stopped" "$@" >"$work/out.log" 2>&1
status=$?
took=$(( $(date +%s) - start ))

failures=0
fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}
case $status in
    1) echo "ok: $(basename "$script") failed with status 1 after $took s" ;;
    77) echo "SKIP: $(basename "$script") found no X server"; exit 77 ;;
    124 | 137) fail "$(basename "$script") was still waiting after $limit s" ;;
    *) fail "$(basename "$script") ended with status $status, not 1" ;;
esac
grep -q 'FAIL' "$work/out.log" || fail "$(basename "$script") failed without a message saying why"
[ -s "$work/pids" ] || fail "the stopped program never started"
while read -r pid; do
    if kill -0 "$pid" 2>/dev/null; then
        fail "the stopped program $pid is still there"
        kill -KILL "$pid" 2>/dev/null
    fi
done <"$work/pids"
if [ "$failures" -ne 0 ]; then
    echo "--- what $(basename "$script") said:"
    cat "$work/out.log"
    exit 1
fi
echo "PASS: a stopped program made $(basename "$script") fail within its deadlines, and nothing was left"
