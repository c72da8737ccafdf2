#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The desktop entry as desktop-file-validate reads it: no error, no warning, not even a hint.
# Usage: validate_desktop.sh FILE.desktop. Exits 77 (skipped) when the tool is not installed.
set -uo pipefail
file=$1
command -v desktop-file-validate >/dev/null ||
    { echo "SKIP: desktop-file-validate is not installed (scripts/setup.sh installs desktop-file-utils)"; exit 77; }
said=$(desktop-file-validate "$file" 2>&1)
status=$?
[ -n "$said" ] && echo "$said"
[ "$status" -eq 0 ] || { echo "FAIL: desktop-file-validate exited with status $status"; exit 1; }
[ -z "$said" ] || { echo "FAIL: desktop-file-validate had something to say about $file"; exit 1; }
echo "PASS: desktop-file-validate accepts $file"
