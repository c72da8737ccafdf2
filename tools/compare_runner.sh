#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs every argument line of LINES (shell words, one call a line) through two builds of
# carovana-sim, each in a folder of its own, and reports where stdout, stderr, the status or the
# files written differ: a refactor of the options must leave the runner's bytes as they were.
# Usage: compare_runner.sh OLD_SIM NEW_SIM [LINES]; LINES defaults to runner_option_lines.txt here.
set -uo pipefail
old=$(realpath "$1") new=$(realpath "$2") lines=${3:-$(dirname "$0")/runner_option_lines.txt}
diffs=0 n=0
work=$(mktemp -d)
while IFS= read -r line; do
    eval "set -- $line"  # the lines are the project's own, written as a shell writes arguments
    n=$((n+1))
    for which in old new; do
        bin=${!which}
        mkdir -p "$work/$which" && rm -rf "${work:?}/$which"/*
        (cd "$work/$which" && timeout 60 "$bin" "$@" >"$work/$which.out" 2>"$work/$which.err" </dev/null; echo $? >"$work/$which.rc")
        (cd "$work/$which" && find . -type f -exec md5sum {} + | sort) >"$work/$which.files"
    done
    for part in out err rc files; do
        if ! cmp -s "$work/old.$part" "$work/new.$part"; then
            echo "DIFF [$part]: $line"; diffs=$((diffs+1))
            diff <(head -c 600 "$work/old.$part") <(head -c 600 "$work/new.$part") | head -8
        fi
    done
done <"$lines"
echo "$n lines, $diffs differences"
rm -rf "$work"
[ "$diffs" -eq 0 ]
