#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# cmake --install into a prefix of its own: the programs, the icon, the desktop entry, the AppStream
# description under its id and the two manual pages land where a desktop, a software centre and
# man look for them, the English catalogue beside them, and appstreamcli accepts the installed tree as a whole.
# Usage: check_install.sh CMAKE BUILD_DIR SOURCE_DIR VERSION. Exits 77 when only appstreamcli is missing.
set -uo pipefail
cmake=$1
build=$2
source=$3
version=$4
# shellcheck source=../../tools/fail.sh
source "$(dirname "$0")/../../tools/fail.sh"
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT

"$cmake" --install "$build" --prefix "$prefix" >"$prefix.log" 2>&1 ||
    { cat "$prefix.log"; rm -f "$prefix.log"; fail "cmake --install exited with status $?"; }
rm -f "$prefix.log"

id=$(sed -n 's|.*<id>\(.*\)</id>.*|\1|p' "$build/data/carovana.metainfo.xml" | head -n1)
[ -n "$id" ] || fail "$build/data/carovana.metainfo.xml has no <id>"
for file in bin/carovana bin/carovana-sim share/applications/carovana.desktop \
            share/icons/hicolor/48x48/apps/carovana.png share/icons/hicolor/64x64/apps/carovana.png \
            share/icons/hicolor/128x128/apps/carovana.png share/icons/hicolor/256x256/apps/carovana.png \
            share/icons/hicolor/scalable/apps/carovana.svg "share/metainfo/$id.metainfo.xml" \
            share/man/man1/carovana.1.gz share/man/man1/carovana-sim.1.gz \
            share/doc/carovana/copyright share/doc/carovana/changelog.gz \
            share/carovana/translations/carovana_en.qm; do
    [ -f "$prefix/$file" ] || fail "$file is not installed; the prefix holds: $(cd "$prefix" && find . -type f | sort | tr '\n' ' ')"
done
cmp -s "$source/data/carovana.desktop" "$prefix/share/applications/carovana.desktop" ||
    fail "the installed carovana.desktop differs from data/carovana.desktop"
for page in carovana.1 carovana-sim.1; do
    gzip -dc "$prefix/share/man/man1/$page.gz" | cmp -s "$source/data/$page" - || fail "the installed $page.gz is not data/$page"
done
cmp -s "$source/data/carovana.png" "$prefix/share/icons/hicolor/48x48/apps/carovana.png" || fail "the installed 48 x 48 icon differs from data/carovana.png"
for size in 64 128 256; do
    cmp -s "$source/data/icons/carovana-$size.png" "$prefix/share/icons/hicolor/${size}x$size/apps/carovana.png" ||
        fail "the installed $size x $size icon differs from data/icons/carovana-$size.png"
done
cmp -s "$build/data/carovana.metainfo.xml" "$prefix/share/metainfo/$id.metainfo.xml" ||
    fail "the installed $id.metainfo.xml differs from $build/data/carovana.metainfo.xml"

cmp -s "$build/window/carovana_en.qm" "$prefix/share/carovana/translations/carovana_en.qm" ||
    fail "the installed carovana_en.qm differs from the one the build made"

# The installed programs run from where they were put, with nothing of the build tree.
for program in carovana carovana-sim; do
    said=$(env -i PATH=/usr/bin:/bin "$prefix/bin/$program" --version | head -n1) || fail "the installed $program --version failed"
    [ "$said" = "$program $version" ] || fail "the installed $program --version says '$said'"
done

command -v appstreamcli >/dev/null ||
    { echo "SKIP: the files are in place, but appstreamcli is not installed to check the tree"; exit 77; }
appstreamcli validate-tree --no-net "$prefix" || fail "appstreamcli validate-tree --no-net rejects the installed tree"
echo "PASS: cmake --install puts the programs, icon, desktop entry, $id.metainfo.xml and both manual pages and the English catalogue in place"
