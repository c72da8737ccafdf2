#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The English catalogue is complete: lupdate, run over the sources into a copy of it, finds no text
# the catalogue lacks, none it holds that the code no longer has, and none left untranslated.
# Usage: check_catalogue.sh LUPDATE SOURCE_DIR
set -uo pipefail
lupdate=$1
source=$2
# shellcheck source=../../tools/fail.sh
source "$(dirname "$0")/../../tools/fail.sh"
copy=$(mktemp -d)
trap 'rm -rf "$copy"' EXIT
cp "$source/translations/carovana_en.ts" "$copy/carovana_en.ts"
said=$("$lupdate" -extensions cpp,h -locations none -source-language it_IT -target-language en_GB \
       "$source/window" "$source/diagram" "$source/chart" -ts "$copy/carovana_en.ts" 2>&1) ||
    fail "lupdate failed: $said"
echo "$said" | grep -q "(0 new and" || fail "the code has texts the catalogue lacks (run the carovana_window_lupdate target): $said"
for kind in unfinished obsolete vanished; do
    count=$(grep -c "type=\"$kind\"" "$copy/carovana_en.ts")
    [ "$count" -eq 0 ] || fail "$count $kind message(s) in translations/carovana_en.ts: $(grep -B2 "type=\"$kind\"" "$copy/carovana_en.ts" | grep '<source>' | head -5)"
done
echo "PASS: translations/carovana_en.ts has every text of the code, each translated, none obsolete"
