#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The AppStream description as appstreamcli validates it without the network, and tied to the rest
# of the project: its newest release is the project's version, its launchable is the desktop entry;
# it names the controls the program takes and its addresses.
# Usage: validate_metainfo.sh METAINFO.xml DESKTOP_FILE VERSION. Exits 77 when appstreamcli is missing.
set -uo pipefail
metainfo=$1
desktop=$2
version=$3
# shellcheck source=../../tools/fail.sh
source "$(dirname "$0")/../../tools/fail.sh"
command -v appstreamcli >/dev/null ||
    { echo "SKIP: appstreamcli is not installed (scripts/setup.sh installs appstream)"; exit 77; }

appstreamcli validate --no-net "$metainfo" || fail "appstreamcli validate --no-net rejects $metainfo"

# Releases are listed newest first.
release=$(grep -o '<release [^>]*version="[^"]*"' "$metainfo" | head -n1 | sed 's/.*version="\([^"]*\)"/\1/')
[ "$release" = "$version" ] || fail "the newest release in $metainfo is '$release', the project's version is '$version'"

launchable=$(sed -n 's|.*<launchable type="desktop-id">\(.*\)</launchable>.*|\1|p' "$metainfo")
[ "$launchable" = "$(basename "$desktop")" ] ||
    fail "$metainfo launches '$launchable', the desktop entry is $(basename "$desktop")"
grep -q '<screenshot[ >]' "$metainfo" && grep -q '<image>https://' "$metainfo" ||
    fail "$metainfo shows no screenshot at an https address"
# A software centre tells which input the program takes and where to report a fault or read its code.
for control in keyboard pointing; do
    grep -q "<control>$control</control>" "$metainfo" || fail "$metainfo does not say the program supports $control"
done
for url in homepage bugtracker vcs-browser; do
    grep -q "<url type=\"$url\">https://[^<]*</url>" "$metainfo" || fail "$metainfo has no <url type=\"$url\"> at an https address"
done
grep -q '@[A-Z_]*@' "$metainfo" && fail "$metainfo keeps a placeholder that CMake did not fill"
for lang in '' ' xml:lang="it"'; do
    for tag in name summary; do
        grep -q "<$tag$lang>" "$metainfo" || fail "$metainfo has no <$tag$lang>"
    done
    grep -q "<p$lang>" "$metainfo" || fail "$metainfo has no description paragraph <p$lang>"
done
echo "PASS: $metainfo is valid, in English and Italian, at version $version, launching $launchable"
