#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# cpack -G DEB makes carovana_<version>_<arch>.deb: lintian finds no error in it, nor any hardening
# tag or unneeded section, even among its pedantic and informational ones; both programs, unpacked
# into a scratch root with dpkg -x, run from there and say their version; the package's homepage is
# the one its AppStream description and its copyright file name; the browser page is in it.
# Usage: check_deb.sh CPACK BUILD_DIR VERSION HARDENED. Exits 77 when dpkg-deb or lintian is missing,
# or when the build is not hardened (a Debug or sanitizer build, of which cpack makes no package).
set -uo pipefail
cpack=$1
build=$2
version=$3
hardened=$4
# shellcheck source=../../tools/fail.sh
source "$(dirname "$0")/../../tools/fail.sh"
[ "$hardened" = ON ] || { echo "SKIP: this build has no Debian hardening; the package is made from cmake --preset default"; exit 77; }
for tool in dpkg-deb lintian; do
    command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed (scripts/setup.sh installs it)"; exit 77; }
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

"$cpack" -G DEB --config "$build/CPackConfig.cmake" -B "$work/out" >"$work/cpack.log" 2>&1 ||
    { cat "$work/cpack.log"; fail "cpack -G DEB failed"; }
package=$(find "$work/out" -maxdepth 1 -name "carovana_${version}_*.deb" | head -n1)
[ -n "$package" ] || fail "no carovana_${version}_<arch>.deb was made; cpack made: $(ls "$work/out")"

[ "$(dpkg-deb -f "$package" Section)" = education ] || fail "the package's section is not education"
depends=$(dpkg-deb -f "$package" Depends)
[[ $depends == *libqt6widgets6* ]] || fail "the package's dependencies were not read from the binaries: '$depends'"

lintian -I --pedantic --tag-display-limit 0 "$package" >"$work/lintian.log" 2>&1
grep -v 'root privileges' "$work/lintian.log"
grep -q '^E:' "$work/lintian.log" && fail "lintian reports errors in $(basename "$package")"
grep -Eq '^[A-Z]: [^ ]+: (hardening-|binary-has-unneeded-section)' "$work/lintian.log" &&
    fail "lintian finds $(basename "$package") not hardened as Debian builds its packages"

dpkg-deb -x "$package" "$work/root" || fail "dpkg -x could not unpack $(basename "$package")"
for program in carovana carovana-sim; do
    said=$(env -i PATH=/usr/bin:/bin "$work/root/usr/bin/$program" --version | head -n1) ||
        fail "$program --version from the unpacked package failed"
    [ "$said" = "$program $version" ] || fail "$program --version from the unpacked package says '$said'"
done
# The browser page, where the build could make it (emscripten installed), one file of at most 1 MiB.
if command -v em++ >/dev/null; then
    page="$work/root/usr/share/carovana/carovana.html"
    [ -f "$page" ] || fail "the package holds no /usr/share/carovana/carovana.html"
    [ "$(stat -c %s "$page")" -le 1048576 ] || fail "the page is over 1 MiB: $(stat -c %s "$page") bytes"
fi
homepage=$(dpkg-deb -f "$package" Homepage)
[ -n "$homepage" ] || fail "the package names no homepage"
metainfo=$(find "$work/root/usr/share/metainfo" -name '*.metainfo.xml' | head -n1)
grep -qF "<url type=\"homepage\">$homepage</url>" "$metainfo" ||
    fail "the AppStream description's homepage is not the package's $homepage"
grep -qxF "Source: $homepage" "$work/root/usr/share/doc/carovana/copyright" ||
    fail "the copyright file's Source is not the package's homepage $homepage"
echo "PASS: $(basename "$package") has no lintian error nor hardening tag, both programs run from it," \
     "and it names one homepage"
