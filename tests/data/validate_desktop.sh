#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The desktop entry as desktop-file-validate reads it: no error, no warning, not even a hint but one.
# Usage: validate_desktop.sh FILE.desktop. Exits 77 (skipped) when the tool is not installed.
set -uo pipefail
file=$1
command -v desktop-file-validate >/dev/null ||
    { echo "SKIP: desktop-file-validate is not installed (scripts/setup.sh installs desktop-file-utils)"; exit 77; }
said=$(desktop-file-validate "$file" 2>&1)
status=$?
[ -n "$said" ] && echo "$said"
[ "$status" -eq 0 ] || { echo "FAIL: desktop-file-validate exited with status $status"; exit 1; }
# The entry is meant to show under both Education and Science: the hint that it may show twice is
# the one thing it may say.
others=$(grep -v 'contains more than one main category; application might appear more than once' <<<"$said")
[ -z "$others" ] || { echo "FAIL: desktop-file-validate had something to say about $file"; exit 1; }
# A school looks for it in the Education and the Science menus.
categories=$(sed -n 's/^Categories=//p' "$file")
for category in Education Science Math; do
    [[ ";$categories" == *";$category;"* ]] || { echo "FAIL: $file is not in the $category menus (Categories=$categories)"; exit 1; }
done
echo "PASS: desktop-file-validate accepts $file, under $categories"
