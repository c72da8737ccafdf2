#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# cpack -G DEB makes carovana_<version>_<arch>.deb: lintian finds no error in it, and both programs,
# unpacked into a scratch root with dpkg -x, run from there and say their version.
# Usage: check_deb.sh CPACK BUILD_DIR VERSION. Exits 77 when dpkg-deb or lintian is missing.
set -uo pipefail
cpack=$1
build=$2
version=$3
# shellcheck source=../../tools/fail.sh
source "$(dirname "$0")/../../tools/fail.sh"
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

lintian --no-tag-display-limit "$package" >"$work/lintian.log" 2>&1
grep -v 'root privileges' "$work/lintian.log"
grep -q '^E:' "$work/lintian.log" && fail "lintian reports errors in $(basename "$package")"

dpkg-deb -x "$package" "$work/root" || fail "dpkg -x could not unpack $(basename "$package")"
for program in carovana carovana-sim; do
    said=$(env -i PATH=/usr/bin:/bin "$work/root/usr/bin/$program" --version | head -n1) ||
        fail "$program --version from the unpacked package failed"
    [ "$said" = "$program $version" ] || fail "$program --version from the unpacked package says '$said'"
done
echo "PASS: $(basename "$package") has no lintian error, and both programs run from it"
