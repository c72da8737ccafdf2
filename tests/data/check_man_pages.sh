#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Both manual pages render with man and groff without a warning, name the project's version, and
# carovana-sim's page documents exactly the options its --help lists, so that the two cannot drift.
# Usage: check_man_pages.sh CAROVANA_SIM DATA_DIR VERSION. Exits 77 when man or groff is missing.
set -uo pipefail
sim=$1
data=$2
version=$3
# shellcheck source=../../tools/fail.sh
source "$(dirname "$0")/../../tools/fail.sh"
for tool in man groff; do
    command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed (scripts/setup.sh installs man-db)"; exit 77; }
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export MANPAGER=cat MANWIDTH=80 LC_ALL=C.UTF-8

# Prints the page as a reader sees it into $work/NAME.txt; fails on any warning.
render() {
    local page=$1 name
    name=$(basename "$page")
    man --warnings -l "$page" >"$work/$name.txt" 2>"$work/$name.err" ||
        { cat "$work/$name.err"; fail "man -l $page exited with status $?"; }
    [ -s "$work/$name.err" ] && { cat "$work/$name.err"; fail "man --warnings -l $page warns"; }
    groff -ww -z -man "$page" >"$work/$name.groff" 2>&1 || { cat "$work/$name.groff"; fail "groff rejects $page"; }
    [ -s "$work/$name.groff" ] && { cat "$work/$name.groff"; fail "groff -ww warns about $page"; }
    grep -q "Carovana $version" "$work/$name.txt" || fail "$page does not name Carovana $version"
    [ "$(wc -l <"$work/$name.txt")" -gt 20 ] || fail "$page renders to almost nothing"
}

# Whether the rendered page holds OPTION as a word of its own (--seed, not --seeds).
mentions() {
    grep -qE -- "(^|[^-[:alnum:]])$2([^-[:alnum:]]|\$)" "$work/$1.txt"
}

# The options the source lists as items of its OPTIONS section, one a line.
listed_options() {
    awk '/^\.SH / { in_options = ($2 == "OPTIONS") } in_options && after_tp { print } { after_tp = /^\.TP/ }' "$1" |
        sed 's/\\-/-/g' | grep -oE -- '(^|[ "])--?[a-z]+(-[a-z]+)*' | tr -d ' "' | sort -u
}

render "$data/carovana-sim.1"
render "$data/carovana.1"

"$sim" --help >"$work/help.txt" || fail "$sim --help exited with status $?"
grep -oE -- '--[a-z]+(-[a-z]+)*' "$work/help.txt" | sort -u >"$work/help-options"
[ "$(wc -l <"$work/help-options")" -ge 10 ] || fail "$sim --help names only $(wc -l <"$work/help-options") options"
listed_options "$data/carovana-sim.1" >"$work/page-options"

while read -r option; do
    mentions carovana-sim.1 "$option" || fail "the rendered carovana-sim(1) never mentions $option, which --help names"
    grep -qx -- "$option" "$work/page-options" || fail "carovana-sim(1) has no item for $option in OPTIONS"
done <"$work/help-options"
# And the other way: every item is an option the program takes. Only -h stands for another.
while read -r option; do
    grep -qx -- "$option" "$work/help-options" && continue
    "$sim" "$option" >"$work/other.txt" 2>&1 && cmp -s "$work/other.txt" "$work/help.txt" ||
        fail "carovana-sim(1) lists $option, which --help does not name and which does not print the help"
done <"$work/page-options"

mentions carovana.1 --version || fail "the rendered carovana(1) does not mention --version"
grep -qx -- --version <(listed_options "$data/carovana.1") || fail "carovana(1) has no item for --version in OPTIONS"
grep -q '^KEYS' "$work/carovana.1.txt" || fail "carovana(1) has no KEYS section"
for status in 0 1 2; do
    grep -qE "^ +$status +[A-Z]" "$work/carovana-sim.1.txt" || fail "carovana-sim(1) does not explain exit status $status"
done

echo "PASS: both pages render without warnings at version $version; carovana-sim(1) lists the $(wc -l <"$work/help-options") options of --help: $(tr '\n' ' ' <"$work/help-options")"
